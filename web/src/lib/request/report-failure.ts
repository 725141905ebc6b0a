import { alert } from "../alerts";
import { RequestError } from "./request-error";

/** Error replies were shown by the REST client; a lost connection or a broken reply is shown here. */
export function reportFailure(error: unknown): void {
  if (error instanceof RequestError && error.failure === "business") return;
  if (error instanceof Error && error.message !== "") {
    alert({ status: "error", message: error.message, position: "top-center" });
  }
}
