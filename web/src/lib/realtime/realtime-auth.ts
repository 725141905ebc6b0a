import { onSessionChange } from "../session";
import { tokenStore } from "../storage";

/** What the live queries need of the realtime client to sign it in. */
export interface AuthenticatedClient {
  setAuth(fetchToken: () => Promise<string | null>): void;
}

const signedIn = new WeakMap<AuthenticatedClient, string | null>();

// The client asks again after the service refuses a token; it always gets the stored one.
const storedToken = async () => tokenStore.get();

/**
 * Signs the realtime client in with the platform's bearer token, once, before its first query,
 * and again whenever another account's token is stored.
 */
export function signInRealtime(client: AuthenticatedClient): void {
  if (signedIn.has(client)) return;
  signedIn.set(client, tokenStore.get());
  client.setAuth(storedToken);
  onSessionChange(() => {
    const token = tokenStore.get();
    if (token === signedIn.get(client)) return;
    signedIn.set(client, token);
    client.setAuth(storedToken);
  });
}
