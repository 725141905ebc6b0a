/** The connectivity monitor's record, broadcast as "net://status". */
export type NetStatus = {
  online: boolean;
  apiReachable: boolean;
  endpoint: string;
  checkedAt: number;
  latencyMs: number | null;
  error: string | null;
};

/** Reads a broadcast record; one without a verdict or a time of check is no status at all. */
export function readNetStatus(payload: unknown): NetStatus | undefined {
  if (typeof payload !== "object" || payload === null) return undefined;
  const fields = payload as Record<string, unknown>;
  const { online, checkedAt } = fields;
  if (typeof online !== "boolean" || typeof checkedAt !== "number" || !Number.isFinite(checkedAt)) {
    return undefined;
  }
  return {
    online,
    apiReachable: fields.apiReachable === true,
    endpoint: typeof fields.endpoint === "string" ? fields.endpoint : "",
    checkedAt,
    latencyMs: typeof fields.latencyMs === "number" ? fields.latencyMs : null,
    error: typeof fields.error === "string" ? fields.error : null,
  };
}
