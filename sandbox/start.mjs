// Starts the sandbox with plain `node`: tsx compiles the TypeScript sources as they load.
import { register } from "tsx/esm/api";

register();
await import("./src/main.ts");
