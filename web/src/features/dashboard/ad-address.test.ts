import { beforeEach, describe, expect, it, vi } from "vitest";

const openAddress = vi.fn(async (_url: unknown) => true);
vi.mock("@/lib/safe-address", () => ({ openAddress }));

const { isAdAddress, openAd } = await import("./ad-address");

describe("an ad's address", () => {
  beforeEach(() => openAddress.mockClear());

  it.each([
    ["https://kelto.example/offers", true],
    ["  http://kelto.example/offers  ", true],
    ["HTTPS://KELTO.EXAMPLE/", true],
    ["mailto:sales@kelto.example", false],
    ["javascript:alert(1)", false],
    ["data:text/html,<script>1</script>", false],
    ["file:///etc/passwd", false],
    ["kelto://localhost/en/login/", false],
    ["/en/u/calendar/", false],
    ["", false],
    [undefined, false],
    [42, false],
  ])("%j opens: %s", async (action, opens) => {
    expect(isAdAddress(action)).toBe(opens);
    expect(await openAd(action)).toBe(opens);
    expect(openAddress).toHaveBeenCalledTimes(opens ? 1 : 0);
  });
});
