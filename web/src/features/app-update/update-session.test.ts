import { describe, expect, it, vi } from "vitest";
import { type Updater, UpdateSession } from "./update-session";

const noDownloadText = () => "No download is available for this version yet.";

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((settle, fail) => {
    resolve = settle;
    reject = fail;
  });
  return { promise, resolve, reject };
}

function session(updater: Partial<Updater> = {}, desktop = true) {
  const fake: Updater = {
    downloadUpdate: vi.fn(updater.downloadUpdate ?? (async () => "/tmp/kelto-2.3.0.deb")),
    installUpdate: vi.fn(updater.installUpdate ?? (async () => undefined)),
  };
  const reload = vi.fn();
  return {
    gate: new UpdateSession({ desktop, updater: fake, reload, noDownloadText }),
    updater: fake,
    reload,
  };
}

describe("update session", () => {
  it("reports a missing download without touching the native side, and may try again", async () => {
    const { gate, updater } = session();
    gate.report({ latestVersion: 2_003_000, updateRequired: true });
    await gate.startUpdate();
    expect(gate.state).toMatchObject({ phase: "error", error: noDownloadText() });
    expect(gate.busy).toBe(false);
    expect(updater.downloadUpdate).not.toHaveBeenCalled();

    gate.report({ updateRequired: true, downloadUrl: "https://storage.kelto.localhost/kelto.deb" });
    await gate.startUpdate();
    expect(updater.installUpdate).toHaveBeenCalledWith("/tmp/kelto-2.3.0.deb");
    expect(gate.state).toMatchObject({ phase: "installing", error: null });
  });

  it("downloads once while busy, then installs the downloaded file", async () => {
    const download = deferred<string>();
    const { gate, updater } = session({ downloadUpdate: () => download.promise });
    gate.report({ updateRequired: true, downloadUrl: "https://storage.kelto.localhost/kelto.deb" });
    gate.receiveProgress({ downloaded: 10, total: 20, percent: 50, done: false });

    const first = gate.startUpdate();
    void gate.startUpdate();
    expect(gate.state).toMatchObject({ phase: "downloading", progress: null });
    expect(gate.busy).toBe(true);
    expect(updater.downloadUpdate).toHaveBeenCalledTimes(1);

    gate.receiveProgress({ downloaded: 1_572_864, total: 12_582_912, percent: 12.5, done: false });
    gate.receiveProgress({ unexpected: true });
    expect(gate.state.progress).toEqual({
      downloaded: 1_572_864,
      total: 12_582_912,
      percent: 12.5,
      done: false,
    });

    download.resolve("/tmp/update.deb");
    await first;
    expect(updater.installUpdate).toHaveBeenCalledWith("/tmp/update.deb");
    expect(gate.state.phase).toBe("installing");
  });

  it.each([
    ["download", { downloadUpdate: () => Promise.reject("update host is not trusted") }],
    ["install", { installUpdate: () => Promise.reject(new Error("update host is not trusted")) }],
  ])("shows the native text of a failed %s and frees the gate", async (_step, updater) => {
    const { gate } = session(updater);
    gate.report({ downloadUrl: "https://elsewhere.example/kelto.deb" });
    await gate.startUpdate();
    expect(gate.state).toMatchObject({ phase: "error", error: "update host is not trusted" });
    expect(gate.busy).toBe(false);
  });

  it("only reloads in a plain browser", async () => {
    const { gate, updater, reload } = session({}, false);
    gate.report({ updateRequired: true, downloadUrl: "https://storage.kelto.localhost/kelto.deb" });
    await gate.startUpdate();
    expect(reload).toHaveBeenCalledOnce();
    expect(updater.downloadUpdate).not.toHaveBeenCalled();
    expect(gate.state.phase).toBe("idle");
  });

  it("tells its listeners of every change and reads a damaged check tolerantly", () => {
    const { gate } = session();
    const listener = vi.fn();
    const stop = gate.subscribe(listener);
    gate.report({ latestVersion: "2.3.0", updateRequired: "yes", message: 7, downloadUrl: null });
    expect(gate.state.check).toEqual({
      latestVersion: 2_003_000,
      updateRequired: false,
      downloadUrl: undefined,
      message: undefined,
    });
    gate.report(null);
    expect(gate.state.check).toBeNull();
    stop();
    gate.report({});
    expect(listener).toHaveBeenCalledTimes(2);
  });
});
