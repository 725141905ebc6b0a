import { defineConfig } from "vitest/config";

// The web site in Debian's Chromium, headless, against a sandbox on loopback that serves it.
export default defineConfig({
  test: {
    include: ["browser/**/*.test.ts"],
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 90_000,
  },
});
