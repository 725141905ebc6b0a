"use client";

import { useEffect, useState } from "react";

/**
 * The page's query parameters, read after mount: the exported page is rendered without them, so the
 * first render and the build agree. Null until then.
 */
export function useQueryParameters(): URLSearchParams | null {
  const [parameters, setParameters] = useState<URLSearchParams | null>(null);
  useEffect(() => {
    setParameters(new URLSearchParams(window.location.search));
  }, []);
  return parameters;
}
