export { type AppStorage, appStorage, createAppStorage, defaultMaxAgeSeconds } from "./app-storage";
export { localStore } from "./local-store";
export { appStoragePrefix, storageKeys } from "./storage-keys";
export { tokenStore } from "./token-store";
