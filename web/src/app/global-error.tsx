"use client";

import { useEffect } from "react";

/**
 * Hands an error to the error-reporting service of the deployment. This build sends nothing; the
 * error stays on the console, where the window's log keeps it.
 */
function reportError(error: Error & { digest?: string }): void {
  console.error("Unhandled error:", error);
}

/** Replaces the whole document when an error escapes every page; it cannot rely on the catalogue. */
export default function GlobalError({
  error,
  reset,
}: {
  error: Error & { digest?: string };
  reset: () => void;
}) {
  useEffect(() => reportError(error), [error]);
  return (
    <html lang="en" dir="ltr">
      <body
        style={{
          fontFamily: "system-ui, sans-serif",
          display: "grid",
          placeItems: "center",
          minHeight: "100vh",
        }}
      >
        <main style={{ textAlign: "center", maxWidth: "28rem", padding: "1rem" }}>
          <h1 style={{ fontSize: "1.25rem", fontWeight: 600 }}>Something went wrong</h1>
          <p style={{ color: "#6b7280" }}>
            An unexpected error stopped this page. Try again, or restart Kelto.
          </p>
          <button type="button" onClick={reset} style={{ marginTop: "1rem", padding: "0.5rem 1rem" }}>
            Try again
          </button>
        </main>
      </body>
    </html>
  );
}
