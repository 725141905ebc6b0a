// @vitest-environment happy-dom
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { request } from "@/lib/request/request";
import { RequestError } from "@/lib/request/request-error";
import { uploadAttachment } from "@/lib/uploads";
import calendar from "../../../messages/en/calendar.json";
import inbox from "../../../messages/en/inbox.json";
import { InboxPage } from "./inbox-page";

let query = new URLSearchParams();
const replace = vi.fn();
vi.mock("next/navigation", () => ({
  useRouter: () => ({ replace, push: vi.fn() }),
  usePathname: () => "/en/u/inbox/",
  useSearchParams: () => query,
}));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/lib/uploads", async (original) => ({
  ...(await original<typeof import("@/lib/uploads")>()),
  uploadAttachment: vi.fn(),
}));
vi.mock("@/lib/session", () => ({ readSession: () => ({ _id: "school" }) }));

const now = Date.now();
const minute = 60_000;
const school = { _id: "school", name: "École El Amel", userType: "school" };

function contact(id: string, name: string, userType = "parent") {
  return {
    _id: id,
    userA: school,
    userB: { _id: `p-${id}`, name, last: "Benali", userType },
    lastMessage: {
      _id: `last-${id}`,
      owner: `p-${id}`,
      content: `Hello from ${name}`,
      attachment: [],
      relationship: id,
      _creationTime: now - 5 * minute,
    },
  };
}

const history = [
  {
    _id: "m1",
    owner: "p-c1",
    content: "<b>bold</b><img src=x>",
    attachment: [],
    relationship: "c1",
    _creationTime: now - 3 * minute,
  },
  {
    _id: "m2",
    owner: "school",
    content: "Our answer",
    attachment: [],
    relationship: "c1",
    _creationTime: now - 2 * minute,
  },
];

type Call = { path: string; body: Record<string, unknown> };
let calls: Call[] = [];
/** The refusal the next write gets, if any. */
let refuseSend: string | null = null;

beforeEach(() => {
  query = new URLSearchParams();
  calls = [];
  refuseSend = null;
  replace.mockClear();
  vi.mocked(uploadAttachment).mockReset();
  vi.mocked(request).mockImplementation(async (path, body) => {
    calls.push({ path, body: body as Record<string, unknown> });
    const ok = (payload?: unknown) => ({ response: { status: "success", payload }, res: new Response() });
    if (path === "/inbox/get-contacts")
      return ok({
        contacts: [contact("c1", "Amina"), contact("c2", "Karim", "teacher")],
        cursor: null,
        isDone: true,
      });
    if (path === "/inbox/get-messages") return ok({ messages: history, cursor: null, isDone: true });
    if (path === "/common/get-contact-by-users") return ok(contact("c9", "Yacine"));
    if (path === "/inbox/send-message") {
      if (refuseSend !== null) throw new RequestError(refuseSend, "business", 200);
      return ok();
    }
    if (path === "/inbox/edit-message" || path === "/inbox/delete-message") {
      if (refuseSend !== null) throw new RequestError(refuseSend, "business", 200);
      return ok();
    }
    throw new Error(`unexpected ${path}`);
  });
});
afterEach(cleanup);

function renderPage() {
  return render(
    <NextIntlClientProvider locale="en" messages={{ inbox, calendar }} timeZone="UTC">
      <InboxPage />
    </NextIntlClientProvider>,
  );
}

const callsTo = (path: string) => calls.filter((call) => call.path === path);

async function openAmina() {
  const user = userEvent.setup();
  renderPage();
  await user.click(await screen.findByRole("button", { name: /Amina Benali/ }));
  await screen.findByText("Our answer");
  return user;
}

async function pickFiles(user: ReturnType<typeof userEvent.setup>, names: string[]) {
  const input = document.querySelector<HTMLInputElement>('input[type="file"]');
  if (input === null) throw new Error("no file input");
  await user.upload(
    input,
    names.map((name) => new File(["x"], name, { type: "application/pdf" })),
  );
}

describe("the conversation list", () => {
  it("opens a linked user's conversation selected at the head of the list", async () => {
    query = new URLSearchParams({ userId: "p-c9" });
    renderPage();
    const active = await screen.findByRole("region", { name: "Active chat" });
    expect(within(active).getByText("Yacine Benali")).toBeTruthy();
    expect(callsTo("/common/get-contact-by-users")[0]?.body).toEqual({ targetUserId: "p-c9" });
    await waitFor(() => expect(callsTo("/inbox/get-messages")[0]?.body).toMatchObject({ contactId: "c9" }));
  });

  it("asks with the search text and the filter after a pause, and not again at mount", async () => {
    const user = userEvent.setup();
    renderPage();
    await screen.findByRole("button", { name: /Amina Benali/ });
    expect(callsTo("/inbox/get-contacts").map((call) => call.body.keyword)).toEqual([":all"]);
    await user.type(screen.getByRole("searchbox", { name: "Search" }), "ab");
    await user.click(screen.getByRole("button", { name: "Parents" }));
    await waitFor(() => expect(callsTo("/inbox/get-contacts")).toHaveLength(2));
    expect(callsTo("/inbox/get-contacts")[1]?.body).toEqual({
      keyword: "ab:parent",
      paginationOpts: { numItems: 10, cursor: null },
    });
  });

  it("selecting a conversation puts its id in the address and shows markup in messages as text", async () => {
    await openAmina();
    expect(replace).toHaveBeenCalledWith("/en/u/inbox/?contactId=c1", { scroll: false });
    expect(screen.getByText("<b>bold</b><img src=x>")).toBeTruthy();
    expect(document.querySelector("main b, main img[src='x']")).toBeNull();
  });
});

describe("sending", () => {
  it("uploads the files one by one, then shows a temporary copy that cannot be edited yet", async () => {
    vi.mocked(uploadAttachment).mockResolvedValueOnce(["a1"]).mockResolvedValueOnce(["a2"]);
    const user = await openAmina();
    await pickFiles(user, ["one.pdf", "two.pdf"]);
    await user.type(screen.getByRole("textbox", { name: "Message" }), "Two forms{Enter}");
    await waitFor(() => expect(callsTo("/inbox/send-message")).toHaveLength(1));
    expect(callsTo("/inbox/send-message")[0]?.body).toEqual({
      messageData: { content: "Two forms", relationship: "c1", attachment: ["a1", "a2"] },
    });
    expect(vi.mocked(uploadAttachment).mock.calls.map(([file]) => file.name)).toEqual(["one.pdf", "two.pdf"]);
    const messages = screen.getByRole("list", { name: "Messages" });
    const temporary = (await within(messages).findByText("Two forms")).closest("li") as HTMLElement;
    expect(within(temporary).queryByRole("button", { name: "Edit message" })).toBeNull();
    expect(within(temporary).getByRole("button", { name: "Download two.pdf" })).toBeTruthy();
    const answer = screen.getByText("Our answer").closest("li") as HTMLElement;
    expect(within(answer).getByRole("button", { name: "Edit message" })).toBeTruthy();
    expect(screen.getByRole("textbox", { name: "Message" })).toHaveProperty("value", "");
  });

  it("shows which file uploads", async () => {
    let finish: (ids: string[]) => void = () => undefined;
    vi.mocked(uploadAttachment)
      .mockResolvedValueOnce(["a1"])
      .mockImplementationOnce(() => new Promise((resolve) => (finish = resolve)));
    const user = await openAmina();
    await pickFiles(user, ["one.pdf", "two.pdf"]);
    await user.click(screen.getByRole("button", { name: "Send" }));
    await screen.findByText("Uploading file 2 of 2...");
    expect(screen.getByRole("button", { name: "Attach files" })).toHaveProperty("disabled", true);
    finish(["a2"]);
    await waitFor(() => expect(screen.queryByText("Uploading file 2 of 2...")).toBeNull());
  });

  it.each([
    [
      "a failed upload",
      "Storage is full",
      () => vi.mocked(uploadAttachment).mockRejectedValueOnce(new Error("Storage is full")),
    ],
    [
      "a failed upload without a reason",
      "Failed to send message",
      () => vi.mocked(uploadAttachment).mockRejectedValueOnce(new Error("")),
    ],
    [
      "a refused send",
      "This conversation does not exist.",
      () => {
        vi.mocked(uploadAttachment).mockResolvedValueOnce(["a1"]);
        refuseSend = "This conversation does not exist.";
      },
    ],
  ])("%s removes the message, restores the text and the file and says why", async (_, reason, arrange) => {
    arrange();
    const user = await openAmina();
    await pickFiles(user, ["form.pdf"]);
    await user.type(screen.getByRole("textbox", { name: "Message" }), "Signed form{Enter}");
    expect((await screen.findByRole("alert")).textContent).toBe(reason);
    expect(screen.getByRole("textbox", { name: "Message" })).toHaveProperty("value", "Signed form");
    expect(screen.getByRole("button", { name: "Remove form.pdf" })).toBeTruthy();
    expect(within(screen.getByRole("list", { name: "Messages" })).queryByText("Signed form")).toBeNull();
    // The conversation's preview is its last message again.
    expect(screen.getByRole("region", { name: "Active chat" }).textContent).toContain("Hello from Amina");
  });
});

describe("editing and deleting", () => {
  it("edits an own message with the trimmed text and deletes it once the server agrees", async () => {
    const user = await openAmina();
    const messages = screen.getByRole("list", { name: "Messages" });
    await user.click(within(messages).getByRole("button", { name: "Edit message" }));
    const field = screen.getByRole("textbox", { name: "Message text" });
    await user.clear(field);
    await user.type(field, "  Our corrected answer  {Enter}");
    expect(callsTo("/inbox/edit-message")[0]?.body).toEqual({
      messageId: "m2",
      messageData: { content: "Our corrected answer" },
    });
    const edited = (await within(messages).findByText("Our corrected answer")).closest("li") as HTMLElement;
    expect(within(edited).getByText("edited")).toBeTruthy();

    refuseSend = "This message does not exist or is not yours.";
    await user.click(within(edited).getByRole("button", { name: "Delete message" }));
    await waitFor(() => expect(callsTo("/inbox/delete-message")).toHaveLength(1));
    expect(within(messages).getByText("Our corrected answer")).toBeTruthy();
    refuseSend = null;
    await user.click(within(edited).getByRole("button", { name: "Delete message" }));
    await waitFor(() => expect(within(messages).queryByText("Our corrected answer")).toBeNull());
    expect(callsTo("/inbox/delete-message").map((call) => call.body)).toEqual([
      { messageId: "m2" },
      { messageId: "m2" },
    ]);
  });
});
