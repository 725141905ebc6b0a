import { and, eq, isNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { people } from "../src/database/schema";
import { send, startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
let token: string;
let otherToken: string;
beforeAll(async () => {
  test = await startTestSandbox();
  token = await test.signIn(0);
  otherToken = await test.signIn(1);
});
afterAll(() => test.close());

function firstStudent(index: number) {
  const student = test.sandbox.db
    .select()
    .from(people)
    .where(and(eq(people.schoolId, test.schoolId(index)), eq(people.kind, "student"), isNull(people.leftAt)))
    .get();
  if (student === undefined) throw new Error("the seed has no student");
  return student;
}

/** Stores the bytes and registers them: the attachment id. */
async function attachment(name: string, bytes: Buffer, as = token): Promise<string> {
  const link = await test.call(
    "/common/create-upload-link",
    { data: { contentType: "application/pdf", size: bytes.length, fileName: `${Date.now()}_${name}` } },
    { token: as },
  );
  const { signedUrl = "", storageUrl = "" } = link.reply.payload ?? {};
  await send(signedUrl, { method: "PUT", headers: { "Content-Type": "application/pdf" }, body: bytes });
  const registered = await test.call(
    "/common/create-attachment",
    { attachments: [{ url: storageUrl, title: name, type: "document", size: bytes.length }] },
    { token: as },
  );
  return registered.reply.payload?.attachments.attachments[0] ?? "";
}

describe("user profile", () => {
  it("answers the user and card key beside the status, and refuses another school's user", async () => {
    const student = firstStudent(0);
    const { reply } = await test.call("/common/get-user-profile", { targetUserId: student.id }, { token });
    expect(reply).toMatchObject({
      status: "success",
      user: { _id: student.id, name: student.name, username: student.username },
      cardKey: student.cardKey,
    });
    const foreign = await test.call(
      "/common/get-user-profile",
      { targetUserId: student.id },
      { token: otherToken },
    );
    expect(foreign.reply.status).toBe("error");
    expect(foreign.reply).not.toHaveProperty("user");
  });
});

describe("user documents", () => {
  it("adds, updates and deletes a document whose files keep their order and bytes", async () => {
    const student = firstStudent(0);
    const bytes = Buffer.from("%PDF-1.4 certificat de scolarité");
    const first = await attachment("certificat.pdf", bytes);
    const second = await attachment("bulletin.pdf", Buffer.from("%PDF-1.4 bulletin"));
    const added = await test.call(
      "/common/add-user-document",
      {
        targetUserId: student.id,
        title: "  Certificat  ",
        description: "",
        attachments: [second, first],
      },
      { token },
    );
    expect(added.reply.status).toBe("success");
    const documentId = added.reply.payload?.document._id ?? "";

    const listed = await test.call("/common/get-user-documents", { targetUserId: student.id }, { token });
    const [document] = listed.reply.payload?.documents ?? [];
    expect(document?.title).toBe("Certificat");
    expect(document?.attachments.map((file) => file._id)).toEqual([second, first]);
    const served = await send(document?.attachments[1]?.url ?? "");
    expect(served.bytes.equals(bytes)).toBe(true);

    await test.call(
      "/common/update-user-document",
      { documentId, title: "Certificat 2025", description: "Signé", attachments: [first] },
      { token },
    );
    const updated = await test.call("/common/get-user-documents", { targetUserId: student.id }, { token });
    expect(updated.reply.payload?.documents).toMatchObject([
      { _id: documentId, title: "Certificat 2025", description: "Signé", attachments: [{ _id: first }] },
    ]);

    // Another school can neither see nor remove it.
    const foreignDelete = await test.call(
      "/common/delete-user-document",
      { documentId },
      { token: otherToken },
    );
    expect(foreignDelete.reply.status).toBe("error");
    await test.call("/common/delete-user-document", { documentId }, { token });
    const emptied = await test.call("/common/get-user-documents", { targetUserId: student.id }, { token });
    expect(emptied.reply.payload?.documents).toEqual([]);
  });

  it("refuses another school's attachments", async () => {
    const foreignFile = await attachment("autre.pdf", Buffer.from("%PDF"), otherToken);
    const { reply } = await test.call(
      "/common/add-user-document",
      { targetUserId: firstStudent(0).id, title: "Copie", description: "", attachments: [foreignFile] },
      { token },
    );
    expect(reply.status).toBe("error");
  });
});
