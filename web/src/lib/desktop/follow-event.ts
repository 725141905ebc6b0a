import { failureText } from "./failure-text";
import type { DesktopShell, Unlisten } from "./shell";

/**
 * Delivers each payload of a native event until the returned function is called. Registration
 * is asynchronous, so a subscription that completes after that call is ended at once.
 */
export function followEvent(
  shell: DesktopShell,
  event: string,
  onPayload: (payload: unknown) => void,
  onFailure: (text: string) => void,
): () => void {
  let ended = false;
  let unlisten: Unlisten | undefined;
  shell
    .listen(event, (delivery) => {
      if (!ended) onPayload(delivery.payload);
    })
    .then(
      (stop) => {
        if (ended) stop();
        else unlisten = stop;
      },
      (reason: unknown) => {
        if (!ended) onFailure(failureText(reason));
      },
    );
  return () => {
    if (ended) return;
    ended = true;
    unlisten?.();
  };
}
