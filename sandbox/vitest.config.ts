import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["tests/**/*.test.ts", "src/**/*.test.ts"],
    // Each file starts a real server and hashes passwords with scrypt.
    testTimeout: 20_000,
    hookTimeout: 20_000,
  },
});
