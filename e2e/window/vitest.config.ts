import { defineConfig } from "vitest/config";

// The real program's window, driven through WebKitWebDriver. Each test file launches its own
// window; they run one at a time so that a slow machine never starves a window of time.
export default defineConfig({
  test: {
    include: ["window/**/*.test.ts"],
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 90_000,
  },
});
