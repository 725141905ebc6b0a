import { defineConfig } from "drizzle-kit";

// `npm run --workspace sandbox migrations` writes the next migration after a schema change.
export default defineConfig({
  dialect: "sqlite",
  schema: "./src/database/schema.ts",
  out: "./migrations",
});
