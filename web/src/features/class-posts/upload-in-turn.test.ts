import { describe, expect, it, vi } from "vitest";
import { UploadFailure, uploadInTurn } from "./upload-in-turn";

describe("uploading a post's files", () => {
  it("stops at the first file that fails and names it", async () => {
    const files = ["a.pdf", "b.png", "c.mp4"].map((name) => new File(["x"], name));
    const upload = vi.fn(async (file: File) => {
      if (file.name === "b.png") throw new Error("storage refused");
      return [`id-${file.name}`];
    });
    const progress = vi.fn();
    const failure = await uploadInTurn(files, progress, upload).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(UploadFailure);
    expect((failure as UploadFailure).fileName).toBe("b.png");
    expect(upload).toHaveBeenCalledTimes(2);
    expect(progress.mock.calls).toEqual([
      [1, 3],
      [2, 3],
    ]);
    await expect(uploadInTurn(files.slice(0, 1), progress, upload)).resolves.toEqual(["id-a.pdf"]);
  });
});
