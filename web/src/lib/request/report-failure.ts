import { alert } from "../alerts";
import { RequestError } from "./request-error";

/** Error replies were shown by the REST client; a lost connection or a broken reply is shown here. */
export function reportFailure(error: unknown): void {
  if (error instanceof RequestError && error.failure === "business") return;
  if (error instanceof Error && error.message !== "") {
    alert({ status: "error", message: error.message, position: "top-center" });
  }
}

/**
 * For a call that records something: a refusal was shown by the REST client, and any other
 * failure (no answer, or one that cannot be read, so the platform may or may not have stored it)
 * is shown in the page's own words.
 */
export function reportFailureAs(text: string): (error: unknown) => void {
  return (error) => {
    if (error instanceof RequestError && error.failure === "business") return;
    alert({ status: "error", message: text, position: "top-center" });
  };
}
