// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { tokenStore } from "../storage/token-store";
import { readUploadLink, storedFileName, UploadFailure, uploadAttachment, uploadFiles } from ".";

vi.mock("../app-config", async (original) => ({
  ...(await original<typeof import("../app-config")>()),
  AppConfig: { baseUrl: "https://api.test", bucketUrl: "https://bucket.test/public/" },
}));

type Sent = { url: string; method: string; headers: Record<string, string>; body: unknown };

/** A stand-in API and storage: link replies come from `linkReply`, registrations from `registerReply`. */
function platform(
  options: {
    linkReply?: (fileName: string, index: number) => unknown;
    registerReply?: (count: number) => unknown;
    storageStatus?: number;
  } = {},
) {
  const sent: Sent[] = [];
  let links = 0;
  const fetch = vi.fn(async (url: string, init: RequestInit) => {
    const headers = init.headers as Record<string, string>;
    const body = typeof init.body === "string" ? JSON.parse(init.body) : init.body;
    sent.push({ url, method: init.method ?? "GET", headers, body });
    if (url === "https://api.test/common/create-upload-link") {
      const fileName = body.data.fileName as string;
      const reply = options.linkReply?.(fileName, links) ?? {
        status: "success",
        payload: { signedUrl: `https://storage.test/upload/${links}` },
      };
      links++;
      return Response.json(reply);
    }
    if (url === "https://api.test/common/create-attachment") {
      const count = body.attachments.length as number;
      const reply = options.registerReply?.(count) ?? {
        status: "success",
        payload: { attachments: { attachments: Array.from({ length: count }, (_, n) => `att-${n}`) } },
      };
      return Response.json(reply);
    }
    return new Response(options.storageStatus === undefined ? null : "Quota exceeded", {
      status: options.storageStatus ?? 200,
    });
  });
  vi.stubGlobal("fetch", fetch);
  return { sent, registered: () => sent.find((entry) => entry.url.endsWith("/create-attachment")) };
}

const png = () => new File(["png"], "photo élève.png", { type: "image/png" });

beforeEach(() => {
  window.localStorage.clear();
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("upload link replies", () => {
  it.each([
    [{ payload: { url: { signedUrl: "S" }, storageUrl: "P" } }, { signedUrl: "S", storageUrl: "P" }],
    [{ payload: { url: "S", fileUrl: "P" } }, { signedUrl: "S", storageUrl: "P" }],
    [
      { signedUrl: "S", publicUrl: "P" },
      { signedUrl: "S", storageUrl: "P" },
    ],
    [{ payload: { data: { url: { url: "S" }, storageUrl: "P" } } }, { signedUrl: "S", storageUrl: "P" }],
    [
      { payload: { url: { uploadUrl: " ", storageUrl: "P" }, uploadUrl: "S" } },
      { signedUrl: "S", storageUrl: "P" },
    ],
    [{ payload: { url: "  " } }, {}],
    [{ payload: "nonsense" }, {}],
  ])("%j reads as %j", (reply, link) => {
    expect(readUploadLink(reply)).toEqual(link);
  });
});

describe("uploadFiles", () => {
  it("uploads to the signed URL and registers the storage URL, typed by content", async () => {
    const api = platform({
      linkReply: (_name, index) => ({
        status: "success",
        payload: {
          url: { signedUrl: `https://storage.test/s${index}` },
          storageUrl: `https://cdn.test/p${index}`,
        },
      }),
    });
    tokenStore.set("tok");
    const files = [
      png(),
      new File(["gif"], "a.gif", { type: "image/gif" }),
      new File(["?"], "notes"),
      new File(["v"], "clip.mp4", { type: "video/mp4" }),
    ];
    expect(await uploadFiles(files, 3)).toEqual(["att-0", "att-1", "att-2", "att-3"]);
    const puts = api.sent.filter((entry) => entry.method === "PUT");
    expect(puts.map((put) => [put.url, put.headers["Content-Type"]])).toEqual([
      ["https://storage.test/s0", "image/png"],
      ["https://storage.test/s1", "image/gif"],
      ["https://storage.test/s2", "application/octet-stream"],
      ["https://storage.test/s3", "video/mp4"],
    ]);
    expect(api.registered()?.body).toEqual({
      attachments: [
        { url: "https://cdn.test/p0", title: "photo élève.png", type: "image", size: 3 },
        { url: "https://cdn.test/p1", title: "a.gif", type: "gif", size: 3 },
        { url: "https://cdn.test/p2", title: "notes", type: "document", size: 1 },
        { url: "https://cdn.test/p3", title: "clip.mp4", type: "video", size: 1 },
      ],
    });
    const link = api.sent[0];
    expect(link?.headers).toEqual({ "Content-Type": "application/json", Authorization: "Bearer tok" });
    expect(link?.body).toMatchObject({ data: { contentType: "image/png", size: 3 } });
  });

  it("stops after the links in mode 1, and after storage in mode 2 with percent-encoded bucket URLs", async () => {
    const api = platform();
    expect(await uploadFiles(png(), 1)).toEqual(["https://storage.test/upload/0"]);
    expect(api.sent).toHaveLength(1);
    const [url] = await uploadFiles(png(), 2);
    const stored = (api.sent[1]?.body as { data: { fileName: string } } | undefined)?.data.fileName ?? "";
    expect(url).toBe(`https://bucket.test/public/${encodeURIComponent(stored)}`);
    expect(url).toContain("photo%20%C3%A9l%C3%A8ve.png");
    expect(api.registered()).toBeUndefined();
  });

  it("gives two files of one name, in the same millisecond, distinct stored names", async () => {
    vi.spyOn(Date, "now").mockReturnValue(1_767_000_000_000);
    const api = platform();
    await uploadFiles([png(), png()], 2);
    const names = api.sent
      .filter((entry) => entry.url.endsWith("/create-upload-link"))
      .map((entry) => (entry.body as { data: { fileName: string } }).data.fileName);
    expect(new Set(names).size).toBe(2);
    for (const name of names) expect(name).toMatch(/^1767000000000-[0-9a-f]{8}_photo élève\.png$/);
  });

  it.each([
    ["no files", () => uploadFiles([], 3), {}, "No files selected"],
    [
      "a blank signed URL",
      () => uploadFiles(png(), 3),
      { linkReply: () => ({ status: "success", payload: { url: " " } }) },
      "Invalid upload link response: signed URL missing",
    ],
    [
      "a refused link",
      () => uploadFiles(png(), 3),
      { linkReply: () => ({ status: "error", message: "Fichier trop volumineux" }) },
      "Fichier trop volumineux",
    ],
    ["a refused upload", () => uploadFiles(png(), 3), { storageStatus: 412 }, "Quota exceeded"],
    [
      "an ids list holding a number",
      () => uploadFiles(png(), 3),
      { registerReply: () => ({ status: "success", payload: { attachments: { attachments: [7] } } }) },
      "Invalid attachment registration response",
    ],
    [
      "a registration that is not a success",
      () => uploadFiles(png(), 3),
      { registerReply: () => ({ status: "warning" }) },
      "Failed to register attachment",
    ],
    [
      "a single attachment with no ids",
      () => uploadAttachment(png()),
      { registerReply: () => ({ status: "success", payload: {} }) },
      "Invalid attachment registration response",
    ],
  ])("fails on %s", async (_case, act, options, message) => {
    platform(options);
    const failure = await act().catch((reason: unknown) => reason);
    // Told in the failure's own words, which the pages show as they stand.
    expect(failure).toBeInstanceOf(UploadFailure);
    expect((failure as Error).message).toContain(message);
  });

  it("registers nothing when one of the files fails to store", async () => {
    const api = platform({ storageStatus: 500 });
    await expect(uploadFiles([png(), png()], 3)).rejects.toThrow("Quota exceeded");
    expect(api.registered()).toBeUndefined();
    expect(console.error).toHaveBeenCalledWith("Attachment upload error:", expect.any(Error));
  });
});

it("stored names keep the epoch milliseconds before the first underscore", () => {
  const name = storedFileName(new File([""], "a_b.pdf"), 42);
  expect(Number.parseInt(name.split("_")[0] ?? "", 10)).toBe(42);
  expect(name.endsWith("_a_b.pdf")).toBe(true);
});
