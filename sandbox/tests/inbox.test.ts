import type { InboxContact, InboxMessage, ReplyOf } from "@kelto/contract";
import { and, eq, isNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { accounts, conversations, messages, people } from "../src/database/schema";
import type { Change } from "../src/realtime/change-feed";
import { demoBranches } from "../src/seed/branches";
import { demoPassword } from "../src/seed/schools";
import { send, startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
let token: string;
let otherToken: string;
let schoolAccountId: string;
const told: Change[] = [];
beforeAll(async () => {
  test = await startTestSandbox();
  token = await test.signIn(0);
  otherToken = await test.signIn(1);
  schoolAccountId =
    test.sandbox.db
      .select()
      .from(accounts)
      .where(eq(accounts.schoolId, test.schoolId(0)))
      .get()?.id ?? "";
  test.sandbox.changes.listen((change) => told.push(change));
});
afterAll(() => test.close());

async function contactsPage(keyword: string, numItems: number, cursor: string | null, asToken = token) {
  const { reply } = await test.call(
    "/inbox/get-contacts",
    { keyword, paginationOpts: { numItems, cursor } },
    { token: asToken },
  );
  expect(reply.status).toBe("success");
  if (reply.payload === undefined) throw new Error(reply.message);
  return reply.payload;
}

async function allMessages(contactId: string): Promise<InboxMessage[][]> {
  const pages: InboxMessage[][] = [];
  let cursor: string | null = null;
  for (let guard = 0; guard < 20; guard++) {
    const { reply }: { reply: ReplyOf<"/inbox/get-messages"> } = await test.call(
      "/inbox/get-messages",
      { contactId, paginationOpts: { numItems: 3, cursor } },
      { token },
    );
    if (reply.payload === undefined) throw new Error(reply.message);
    pages.push(reply.payload.messages);
    if (reply.payload.isDone) return pages;
    cursor = reply.payload.cursor;
  }
  throw new Error("the pages never end");
}

const otherParty = (contact: InboxContact) =>
  contact.userA._id === schoolAccountId ? contact.userB : contact.userA;

/** A present person of the first school with no conversation yet. */
function personWithoutConversation(kind: "student" | "teacher" | "parent") {
  const talking = new Set(
    test.sandbox.db
      .select({ id: conversations.personId })
      .from(conversations)
      .all()
      .map((row) => row.id),
  );
  const person = test.sandbox.db
    .select()
    .from(people)
    .where(and(eq(people.schoolId, test.schoolId(0)), eq(people.kind, kind), isNull(people.leftAt)))
    .all()
    .find((row) => !talking.has(row.id));
  if (person === undefined) throw new Error(`no ${kind} left to talk to`);
  return person;
}

async function uploadedAttachment(title: string, asToken = token): Promise<string> {
  const bytes = Buffer.from("%PDF-1.4 bulletin du premier trimestre");
  const link = await test.call(
    "/common/create-upload-link",
    { data: { contentType: "application/pdf", size: bytes.length, fileName: `1767225600000_${title}` } },
    { token: asToken },
  );
  const { signedUrl = "", storageUrl = "" } = link.reply.payload ?? {};
  await send(signedUrl, { method: "PUT", headers: { "Content-Type": "application/pdf" }, body: bytes });
  const { reply } = await test.call(
    "/common/create-attachment",
    { attachments: [{ url: storageUrl, title, type: "document", size: bytes.length }] },
    { token: asToken },
  );
  const [id] = reply.payload?.attachments.attachments ?? [];
  if (id === undefined) throw new Error(reply.message);
  return id;
}

describe("/inbox/get-contacts", () => {
  it("pages the conversations newest message first, each once, with the school on one side", async () => {
    const first = await contactsPage(":all", 2, null);
    expect(first.isDone).toBe(false);
    const second = await contactsPage(":all", 20, first.cursor);
    expect(second.isDone).toBe(true);
    const all = [...first.contacts, ...second.contacts];
    expect(new Set(all.map((contact) => contact._id)).size).toBe(all.length);
    const times = all.map((contact) => contact.lastMessage?._creationTime ?? 0);
    expect(times).toEqual([...times].sort((a, b) => b - a));
    for (const contact of all) expect([contact.userA._id, contact.userB._id]).toContain(schoolAccountId);
  });

  it("reads the search and the filter from the keyword", async () => {
    const all = (await contactsPage(":all", 50, null)).contacts;
    const teachers = (await contactsPage(":teacher", 50, null)).contacts;
    expect(teachers.length).toBeGreaterThan(0);
    expect(teachers.every((contact) => otherParty(contact).userType === "teacher")).toBe(true);
    expect(teachers.length).toBeLessThan(all.length);
    const someone = otherParty(teachers[0] as InboxContact);
    const searched = (await contactsPage(`${someone.name.slice(0, 3).toLowerCase()}:teacher`, 50, null))
      .contacts;
    expect(searched.map((contact) => contact._id)).toContain(teachers[0]?._id);
    expect(
      (await contactsPage(`${someone.name}:parent`, 50, null)).contacts.map(otherParty),
    ).not.toContainEqual(someone);
  });

  it("keeps each school's conversations to itself", async () => {
    const mine = (await contactsPage(":all", 50, null)).contacts.map((contact) => contact._id);
    const theirs = (await contactsPage(":all", 50, null, otherToken)).contacts.map((contact) => contact._id);
    expect(theirs.filter((id) => mine.includes(id))).toEqual([]);
    const { reply } = await test.call(
      "/inbox/get-messages",
      { contactId: mine[0] ?? "", paginationOpts: { numItems: 30, cursor: null } },
      { token: otherToken },
    );
    expect(reply.status).toBe("error");
  });
});

describe("/inbox/get-messages", () => {
  it("gives pages oldest first within, each older than the one before", async () => {
    const [contact] = (await contactsPage(":all", 1, null)).contacts;
    const pages = await allMessages(contact?._id ?? "");
    expect(pages.length).toBeGreaterThan(1);
    const inOrder = pages.toReversed().flat();
    const times = inOrder.map((message) => message._creationTime);
    expect(times).toEqual([...times].sort((a, b) => a - b));
    expect(inOrder.at(-1)?._id).toBe(contact?.lastMessage?._id);
  });
});

describe("writing messages", () => {
  it("sends a message with its attachment, edits it and deletes it, telling the live queries each time", async () => {
    const person = personWithoutConversation("parent");
    const opened = await test.call("/common/get-contact-by-users", { targetUserId: person.id }, { token });
    const contact = opened.reply.payload as InboxContact;
    expect(otherParty(contact)).toMatchObject({ _id: person.id, userType: "parent" });
    expect(contact.lastMessage ?? undefined).toBeUndefined();
    const again = await test.call("/common/get-contact-by-users", { targetUserId: person.id }, { token });
    expect(again.reply.payload?._id).toBe(contact._id);
    const byId = await test.call(
      "/common/get-contact-by-users",
      { targetUserId: `contactId:${contact._id}` },
      { token },
    );
    expect(byId.reply.payload?._id).toBe(contact._id);

    const attachment = await uploadedAttachment("bulletin.pdf");
    told.length = 0;
    const sent = await test.call(
      "/inbox/send-message",
      {
        messageData: {
          content: "  Voici le bulletin.  ",
          relationship: contact._id,
          attachment: [attachment],
        },
      },
      { token },
    );
    expect(sent.reply.status).toBe("success");
    const [message] = (await allMessages(contact._id)).flat();
    expect(message).toMatchObject({
      owner: schoolAccountId,
      content: "Voici le bulletin.",
      relationship: contact._id,
      attachment: [{ _id: attachment, title: "bulletin.pdf", type: "document" }],
    });

    const edited = await test.call(
      "/inbox/edit-message",
      { messageId: message?._id ?? "", messageData: { content: "Voici le bulletin du trimestre." } },
      { token },
    );
    expect(edited.reply.status).toBe("success");
    const [afterEdit] = (await allMessages(contact._id)).flat();
    expect(afterEdit?.content).toBe("Voici le bulletin du trimestre.");
    expect(afterEdit?.editedAt).toEqual(expect.any(Number));

    const deleted = await test.call("/inbox/delete-message", { messageId: message?._id ?? "" }, { token });
    expect(deleted.reply.status).toBe("success");
    expect(await allMessages(contact._id)).toEqual([[]]);
    const listed = (await contactsPage(":all", 50, null)).contacts.find((entry) => entry._id === contact._id);
    expect(listed?.lastMessage).toMatchObject({ isDeleted: true, content: "", attachment: [] });

    const change = { kind: "message", schoolId: test.schoolId(0), conversationId: contact._id };
    expect(told).toEqual([change, change, change]);
  });

  it.each([
    ["an empty message", () => ({ content: "   ", attachment: [] })],
    ["an attachment of another school", () => ({ content: "Bonjour", attachment: ["not-an-attachment"] })],
  ])("refuses %s and stores nothing", async (_, data) => {
    const [contact] = (await contactsPage(":all", 1, null)).contacts;
    const before = test.sandbox.db.select().from(messages).all().length;
    const { reply } = await test.call(
      "/inbox/send-message",
      { messageData: { ...data(), relationship: contact?._id ?? "" } },
      { token },
    );
    expect(reply.status).toBe("error");
    expect(test.sandbox.db.select().from(messages).all()).toHaveLength(before);
  });

  it("edits and deletes only the school's own messages", async () => {
    const theirs = test.sandbox.db
      .select()
      .from(messages)
      .where(and(eq(messages.schoolId, test.schoolId(0)), isNull(messages.authorSchoolId)))
      .get();
    const ownOfOtherSchool = test.sandbox.db
      .select()
      .from(messages)
      .where(and(eq(messages.schoolId, test.schoolId(1)), eq(messages.authorSchoolId, test.schoolId(1))))
      .get();
    for (const row of [theirs, ownOfOtherSchool]) {
      const id = row?.id ?? "";
      const edit = await test.call(
        "/inbox/edit-message",
        { messageId: id, messageData: { content: "x" } },
        { token },
      );
      const remove = await test.call("/inbox/delete-message", { messageId: id }, { token });
      expect([edit.reply.status, remove.reply.status]).toEqual(["error", "error"]);
      const stored = test.sandbox.db.select().from(messages).where(eq(messages.id, id)).get();
      expect(stored).toMatchObject({ content: row?.content, editedAt: null, deletedAt: null });
    }
  });

  it("opens no conversation with a staff member or another school's person", async () => {
    const staffMember = test.sandbox.db
      .select()
      .from(people)
      .where(and(eq(people.schoolId, test.schoolId(0)), eq(people.kind, "staff")))
      .get();
    const elsewhere = test.sandbox.db
      .select()
      .from(people)
      .where(eq(people.schoolId, test.schoolId(1)))
      .get();
    const before = test.sandbox.db.select().from(conversations).all().length;
    for (const id of [staffMember?.id ?? "no-staff", elsewhere?.id ?? "no-person"]) {
      const { reply } = await test.call("/common/get-contact-by-users", { targetUserId: id }, { token });
      expect(reply.status).toBe("error");
    }
    expect(test.sandbox.db.select().from(conversations).all()).toHaveLength(before);
  });
});

describe("conversations between a school and its branches", () => {
  const branchAccount = (index: number) => {
    const username = demoBranches[index]?.username ?? "";
    const account = test.sandbox.db.select().from(accounts).where(eq(accounts.username, username)).get();
    if (account === undefined) throw new Error(`no branch ${username}`);
    return account;
  };
  async function branchToken(index: number): Promise<string> {
    const { reply } = await test.call("/auth/login", {
      identifier: branchAccount(index).email,
      password: demoPassword,
      keepMeLoggedIn: true,
    });
    if (reply.token === undefined) throw new Error(reply.message);
    return reply.token;
  }
  async function contactWith(targetUserId: string, asToken: string) {
    const { reply } = await test.call("/common/get-contact-by-users", { targetUserId }, { token: asToken });
    if (reply.payload === undefined) throw new Error(reply.message);
    return reply.payload;
  }
  async function messagesOf(contactId: string, asToken: string) {
    const { reply } = await test.call(
      "/inbox/get-messages",
      { contactId, paginationOpts: { numItems: 50, cursor: null } },
      { token: asToken },
    );
    return reply;
  }

  it("shows the seeded conversation to both schools, each with the other as the party", async () => {
    const branchTokens = await Promise.all(demoBranches.map((_, index) => branchToken(index)));
    const [seeded, ...rest] = (await contactsPage(":school", 50, null)).contacts;
    expect(rest).toEqual([]);
    const partner = otherParty(seeded as InboxContact);
    const index = demoBranches.findIndex((_, at) => branchAccount(at).id === partner._id);
    expect(partner).toMatchObject({ name: branchAccount(index).name, userType: "school" });
    const all = (await contactsPage(":all", 50, null)).contacts.map((contact) => contact._id);
    expect(all).toContain(seeded?._id);

    const [mirrored] = (await contactsPage(":school", 50, null, branchTokens[index])).contacts;
    expect(mirrored?._id).toBe(seeded?._id);
    expect([mirrored?.userA, mirrored?.userB]).toContainEqual(
      expect.objectContaining({ _id: schoolAccountId, userType: "school" }),
    );
    const fromOwner = await messagesOf(seeded?._id ?? "", token);
    const fromBranch = await messagesOf(seeded?._id ?? "", branchTokens[index] ?? "");
    expect(fromBranch).toEqual(fromOwner);
    const owners = new Set(fromOwner.payload?.messages.map((message) => message.owner));
    expect(owners).toEqual(new Set([schoolAccountId, partner._id]));
  });

  it("opens one conversation per pair of linked schools, whichever writes first, and none otherwise", async () => {
    const branch = branchAccount(1);
    const asBranch = await branchToken(1);
    const begun = await contactWith(branch.id, token);
    expect(otherParty(begun)).toMatchObject({ _id: branch.id, userType: "school" });
    expect((await contactWith(schoolAccountId, asBranch))._id).toBe(begun._id);
    expect((await contactWith(branch.id, token))._id).toBe(begun._id);

    const unlinked = test.sandbox.db
      .select()
      .from(accounts)
      .where(eq(accounts.schoolId, test.schoolId(1)))
      .get();
    const before = test.sandbox.db.select().from(conversations).all().length;
    for (const [target, asToken] of [
      [unlinked?.id ?? "", token],
      [schoolAccountId, otherToken],
      [branchAccount(2).id, asBranch],
    ] as const) {
      const { reply } = await test.call(
        "/common/get-contact-by-users",
        { targetUserId: target },
        { token: asToken },
      );
      expect(reply).toMatchObject({
        status: "error",
        message: "This user cannot be messaged from your school.",
      });
    }
    expect(test.sandbox.db.select().from(conversations).all()).toHaveLength(before);
    expect((await messagesOf(begun._id, otherToken)).status).toBe("error");
    expect((await contactsPage(":school", 50, null, otherToken)).contacts).toEqual([]);
  });

  it("lets each school send, edit and delete only its own messages, files included", async () => {
    const branch = branchAccount(1);
    const asBranch = await branchToken(1);
    const contact = await contactWith(branch.id, token);
    const file = await uploadedAttachment("programme-revisions.pdf", asBranch);
    const sent = await test.call(
      "/inbox/send-message",
      { messageData: { content: "Voici le programme.", relationship: contact._id, attachment: [file] } },
      { token: asBranch },
    );
    expect(sent.reply.status).toBe("success");
    const [message] = (await messagesOf(contact._id, token)).payload?.messages.slice(-1) ?? [];
    expect(message).toMatchObject({ owner: branch.id, content: "Voici le programme." });
    expect(message?.attachment).toEqual([
      expect.objectContaining({ _id: file, title: "programme-revisions.pdf" }),
    ]);

    const id = message?._id ?? "";
    const edit = (asToken: string) =>
      test.call(
        "/inbox/edit-message",
        { messageId: id, messageData: { content: "Corrigé" } },
        { token: asToken },
      );
    expect((await edit(token)).reply.status).toBe("error");
    expect((await test.call("/inbox/delete-message", { messageId: id }, { token })).reply.status).toBe(
      "error",
    );
    expect((await edit(asBranch)).reply.status).toBe("success");
    const [seen] = (await messagesOf(contact._id, token)).payload?.messages.slice(-1) ?? [];
    expect(seen).toMatchObject({ _id: id, content: "Corrigé", editedAt: expect.any(Number) });
    expect(
      (await test.call("/inbox/delete-message", { messageId: id }, { token: asBranch })).reply.status,
    ).toBe("success");
    const [after] = (await contactsPage(":school", 50, null)).contacts.filter(
      (entry) => entry._id === contact._id,
    );
    expect(after?.lastMessage).toMatchObject({ _id: id, isDeleted: true, content: "" });
  });
});
