import { nativeFetch } from "@/lib/request";
import { openAddress } from "@/lib/safe-address";

/** Saves a file under its title; when it cannot be fetched, opens its address instead. */
export async function downloadAttachment(url: string, title: string): Promise<void> {
  try {
    const response = await nativeFetch(url);
    if (!response.ok) throw new Error(`status ${response.status}`);
    const address = URL.createObjectURL(await response.blob());
    const link = document.createElement("a");
    link.href = address;
    link.download = title;
    link.rel = "noopener";
    document.body.append(link);
    link.click();
    link.remove();
    // The click has started the save; the address is no longer needed once it has run.
    setTimeout(() => URL.revokeObjectURL(address), 1000);
  } catch {
    await openAddress(url);
  }
}
