import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { send, startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
let token: string;
beforeAll(async () => {
  test = await startTestSandbox({ uploadLimit: 1 << 20 });
  token = await test.signIn(0);
});
afterAll(() => test.close());

/** Every byte value, then some noise: what a text-only path would damage. */
function sampleBytes(length: number): Buffer {
  const bytes = Buffer.alloc(length);
  for (let index = 0; index < length; index += 1) bytes[index] = (index * 7 + (index >> 8)) & 0xff;
  return bytes;
}

async function uploadLink(fileName: string, contentType: string, size: number) {
  const { reply } = await test.call(
    "/common/create-upload-link",
    { data: { contentType, size, fileName } },
    { token },
  );
  return reply;
}

function put(url: string, contentType: string, body: Buffer) {
  return send(url, { method: "PUT", headers: { "Content-Type": contentType }, body });
}

describe("uploads", () => {
  it("stores the bytes put to a signed URL and serves them back from the public URL", async () => {
    const files = [
      { fileName: "1767225600000_صورة التلميذ.png", contentType: "image/png", bytes: sampleBytes(70_000) },
      {
        fileName: "1767225600000_bulletin 1er trimestre.pdf",
        contentType: "application/pdf",
        bytes: sampleBytes(513),
      },
    ];
    const urls: string[] = [];
    for (const file of files) {
      const link = await uploadLink(file.fileName, file.contentType, file.bytes.length);
      expect(link.status).toBe("success");
      const { signedUrl = "", storageUrl = "" } = link.payload ?? {};
      expect(new URL(storageUrl).host).toBe(new URL(test.sandbox.origins.storage).host);
      expect((await put(signedUrl, file.contentType, file.bytes)).status).toBe(200);
      const served = await send(storageUrl);
      expect(served.status).toBe(200);
      expect(served.headers["content-type"]).toBe(file.contentType);
      expect(served.bytes.equals(file.bytes)).toBe(true);
      urls.push(storageUrl);
    }
    const registered = await test.call(
      "/common/create-attachment",
      {
        attachments: files.map((file, index) => ({
          url: urls[index] ?? "",
          title: file.fileName,
          type: index === 0 ? ("image" as const) : ("document" as const),
          size: file.bytes.length,
        })),
      },
      { token },
    );
    const ids = registered.reply.payload?.attachments.attachments ?? [];
    expect(ids).toHaveLength(2);
    expect(new Set(ids).size).toBe(2);
  });

  it("refuses a PUT that its signature does not cover", async () => {
    const bytes = sampleBytes(100);
    const link = await uploadLink("1767225600001_carte.png", "image/png", bytes.length);
    const signedUrl = link.payload?.signedUrl ?? "";
    const tampered = signedUrl.replace(
      /expires=(\d+)/,
      (_, expires: string) => `expires=${Number(expires) + 60_000}`,
    );
    expect((await put(tampered, "image/png", bytes)).status).toBe(403);
    expect((await put(signedUrl, "image/jpeg", bytes)).status).toBe(403);
    expect((await put(signedUrl, "image/png", bytes.subarray(1))).status).toBe(400);
    expect((await put(signedUrl, "image/png", bytes)).status).toBe(200);
    expect((await put(signedUrl, "image/png", bytes)).status).toBe(403);

    const late = await uploadLink("1767225600002_carte.png", "image/png", bytes.length);
    test.advance(16 * 60_000);
    expect((await put(late.payload?.signedUrl ?? "", "image/png", bytes)).status).toBe(403);
  });

  it("never replaces a stored object: a second file of the same name is refused", async () => {
    const first = Buffer.from("premier");
    const second = Buffer.from("deuxième");
    const name = "1767225600003_photo.jpg";
    const links = [
      await uploadLink(name, "image/jpeg", first.length),
      await uploadLink(name, "image/jpeg", second.length),
    ];
    expect((await put(links[0]?.payload?.signedUrl ?? "", "image/jpeg", first)).status).toBe(200);
    expect((await put(links[1]?.payload?.signedUrl ?? "", "image/jpeg", second)).status).toBe(412);
    expect((await send(links[0]?.payload?.storageUrl ?? "")).text()).toBe("premier");
  });

  it.each([
    ["a name with a path", "../photo.png", 10],
    ["a file over the limit", "1767225600004_video.mp4", (1 << 20) + 1],
  ])("refuses an upload link for %s", async (_, fileName, size) => {
    expect((await uploadLink(fileName, "video/mp4", size)).status).toBe("error");
  });

  it("answers 404 for an object nobody stored", async () => {
    expect((await send(`${test.sandbox.origins.storage}/public/absent.png`)).status).toBe(404);
  });
});
