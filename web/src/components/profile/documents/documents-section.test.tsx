// @vitest-environment happy-dom
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type Alert, onAlert } from "@/lib/alerts";
import { request } from "@/lib/request/request";
import { UploadFailure, uploadFiles } from "@/lib/uploads";
import userDocuments from "../../../../messages/en/userDocuments.json";
import { WithProfileCatalogue } from "../profile-test-catalogue";
import { DocumentsSection } from "./documents-section";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/lib/uploads", async (original) => ({
  ...(await original<typeof import("@/lib/uploads")>()),
  uploadFiles: vi.fn(),
}));

const stored = {
  _id: "d1",
  title: "Certificat",
  description: "Année 2025",
  attachments: [
    { _id: "a1", url: "https://storage.example/a1.pdf", title: "certificat.pdf", size: 2048 },
    { _id: "a2", url: "https://storage.example/a2.xlsx", title: "notes.xlsx", size: 500 },
  ],
};

let sent: { path: string; body: unknown }[] = [];
beforeEach(() => {
  sent = [];
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body });
    const payload = path === "/common/get-user-documents" ? { documents: [stored] } : {};
    return { response: { status: "success", payload }, res: new Response() };
  });
});
afterEach(() => {
  cleanup();
  vi.mocked(uploadFiles).mockReset();
});

function renderSection(uploadMode?: "one-by-one" | "batch") {
  render(
    <WithProfileCatalogue>
      <DocumentsSection ownerId="s1" uploadMode={uploadMode} />
    </WithProfileCatalogue>,
  );
}

const files = [new File(["a"], "acte.pdf", { type: "application/pdf" }), new File(["bb"], "photo.png")];

async function openEditor(user: ReturnType<typeof userEvent.setup>) {
  await user.click(await screen.findByRole("button", { name: "Edit Certificat" }));
  const dialog = await screen.findByRole("dialog");
  // Keep the first stored file, drop the second, add two new ones.
  await user.click(within(dialog).getByRole("button", { name: "Remove notes.xlsx" }));
  await user.upload(within(dialog).getByTestId("document-files"), files);
  return dialog;
}

describe("documents section", () => {
  it("lists each file with its format and size", async () => {
    renderSection();
    const item = (await screen.findByText("notes.xlsx")).closest("li") as HTMLElement;
    expect(within(item).getByText("XLSX")).toBeTruthy();
    expect(within(item).getByText("XLSX · 500 B")).toBeTruthy();
    expect(within(item).getByRole("link", { name: "Download notes.xlsx" }).getAttribute("href")).toBe(
      "https://storage.example/a2.xlsx",
    );
  });

  it("uploads new files one at a time, then saves the kept ids followed by the new ones", async () => {
    vi.mocked(uploadFiles).mockImplementation(async (file) => [`new-${(file as File).name}`]);
    const user = userEvent.setup();
    renderSection();
    const dialog = await openEditor(user);
    await user.click(within(dialog).getByRole("button", { name: "Save" }));

    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(vi.mocked(uploadFiles).mock.calls).toEqual([
      [files[0], 3],
      [files[1], 3],
    ]);
    expect(sent.find((call) => call.path === "/common/update-user-document")?.body).toEqual({
      documentId: "d1",
      title: "Certificat",
      description: "Année 2025",
      attachments: ["a1", "new-acte.pdf", "new-photo.png"],
    });
    // The list is read again after the save.
    expect(sent.filter((call) => call.path === "/common/get-user-documents")).toHaveLength(2);
  });

  it("keeps the dialog and its files when an upload fails, and saves nothing", async () => {
    vi.mocked(uploadFiles)
      .mockResolvedValueOnce(["new-1"])
      .mockRejectedValueOnce(new UploadFailure("Failed to upload file to storage"));
    const user = userEvent.setup();
    renderSection();
    const dialog = await openEditor(user);
    await user.click(within(dialog).getByRole("button", { name: "Save" }));

    await waitFor(() =>
      expect(within(dialog).getByRole("button", { name: "Save" })).toHaveProperty("disabled", false),
    );
    expect(screen.getByRole("dialog")).toBe(dialog);
    expect(within(dialog).getByText("acte.pdf")).toBeTruthy();
    expect(within(dialog).getByText("photo.png")).toBeTruthy();
    expect(sent.some((call) => call.path === "/common/update-user-document")).toBe(false);
  });

  // What the alert says when a save fails, and the dialog stays to save again.
  const noAnswer = "Empty reply from server";
  it.each([
    [
      "a file refused, in the platform's words",
      () => vi.mocked(uploadFiles).mockRejectedValue(new UploadFailure("Fichier trop volumineux")),
      "Fichier trop volumineux",
    ],
    [
      "a file that got no answer, in the page's",
      () => vi.mocked(uploadFiles).mockRejectedValue(new Error(noAnswer)),
      userDocuments.uploadFailed,
    ],
    [
      "the document that got no answer, in the page's",
      () => {
        vi.mocked(uploadFiles).mockImplementation(async (file) => [`new-${(file as File).name}`]);
        vi.mocked(request).mockImplementation(async (path, body) => {
          sent.push({ path, body });
          if (path === "/common/update-user-document") throw new TypeError(noAnswer);
          return { response: { status: "success", payload: { documents: [stored] } }, res: new Response() };
        });
      },
      userDocuments.notSaved,
    ],
  ])("tells of %s and keeps the dialog", async (_case, arrange, message) => {
    arrange();
    const shown: Alert[] = [];
    const stop = onAlert((raised) => shown.push(raised));
    const user = userEvent.setup();
    renderSection();
    const dialog = await openEditor(user);
    await user.click(within(dialog).getByRole("button", { name: "Save" }));
    await waitFor(() => expect(shown).toContainEqual(expect.objectContaining({ status: "error", message })));
    expect(shown.map((each) => each.message)).not.toContain(noAnswer);
    stop();
    expect(screen.getByRole("dialog")).toBe(dialog);
  });

  it("uploads a batch in one call, and refuses a blank title", async () => {
    vi.mocked(uploadFiles).mockResolvedValue(["n1", "n2"]);
    const user = userEvent.setup();
    renderSection("batch");
    await user.click(await screen.findByRole("button", { name: "Add Document" }));
    const dialog = await screen.findByRole("dialog");
    await user.upload(within(dialog).getByTestId("document-files"), files);
    const add = within(dialog).getByRole("button", { name: "Add Document" });
    await user.type(within(dialog).getByLabelText("Title"), "   ");
    expect(add).toHaveProperty("disabled", true);
    await user.type(within(dialog).getByLabelText("Title"), "Dossier");
    await user.click(add);

    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(vi.mocked(uploadFiles).mock.calls).toEqual([[files, 3]]);
    expect(sent.find((call) => call.path === "/common/add-user-document")?.body).toEqual({
      targetUserId: "s1",
      title: "Dossier",
      description: "",
      attachments: ["n1", "n2"],
    });
  });
});
