import { describe, expect, it } from "vitest";
import type { InboxContact, InboxMessage } from "./inbox-records";
import {
  addTemporary,
  dropFailedSend,
  type InboxLists,
  receiveLiveMessage,
  reloadedContacts,
  sortContacts,
  temporaryMessage,
} from "./message-list";

const school = { _id: "school", name: "École El Amel", userType: "school" };

function message(id: string, at: number, fields: Partial<InboxMessage> = {}): InboxMessage {
  return {
    _id: id,
    owner: "school",
    content: id,
    attachment: [],
    relationship: "c1",
    _creationTime: at,
    ...fields,
  };
}

function contact(id: string, last: InboxMessage | null): InboxContact {
  return {
    _id: id,
    userA: school,
    userB: { _id: `p-${id}`, name: "Amina", last: "Benali", userType: "parent" },
    lastMessage: last,
  };
}

const ids = (rows: readonly { _id: string }[]) => rows.map((row) => row._id);

describe("conversation order", () => {
  it("puts the newest last message first and conversations without one last", () => {
    const sorted = sortContacts([
      contact("none", null),
      contact("old", message("m1", 100)),
      contact("new", message("m2", 300)),
      contact("none-2", null),
    ]);
    expect(ids(sorted)).toEqual(["new", "old", "none", "none-2"]);
  });

  it.each([
    ["keeps the open conversation at the head when the new page lacks it", ["c2", "c3"], ["c1", "c2", "c3"]],
    ["takes the new page as it is when it holds the open conversation", ["c2", "c1"], ["c2", "c1"]],
  ])("%s", (_, page, expected) => {
    const open = contact("c1", null);
    expect(
      ids(
        reloadedContacts(
          page.map((id) => contact(id, null)),
          open,
        ),
      ),
    ).toEqual(expected);
  });
});

describe("sending", () => {
  const before: InboxLists = {
    contacts: [contact("c2", message("x", 500, { relationship: "c2" })), contact("c1", message("m1", 100))],
    messages: [message("m1", 100)],
  };
  const temporary = temporaryMessage({
    owner: "school",
    content: "Bonjour",
    attachment: ["a1"],
    relationship: "c1",
    now: 900,
  });

  it("shows the temporary message at once as the conversation's last, moving it to the top", () => {
    const after = addTemporary(before, temporary);
    expect(temporary._id).toBe("temp-900");
    expect(ids(after.messages)).toEqual(["m1", "temp-900"]);
    expect(ids(after.contacts)).toEqual(["c1", "c2"]);
    expect(after.contacts[0]?.lastMessage?._id).toBe("temp-900");
  });

  it("takes a refused message out again and gives the conversation back its last message", () => {
    const after = dropFailedSend(addTemporary(before, temporary), temporary, message("m1", 100));
    expect(after).toEqual(before);
  });
});

describe("live messages", () => {
  const temporary = message("temp-900", 900);
  const shown: InboxLists = {
    contacts: [contact("c2", message("x", 500, { relationship: "c2" })), contact("c1", message("m1", 100))],
    messages: [message("m1", 100), temporary],
  };

  it.each([
    ["a new message replaces the temporaries", message("m2", 950), null, ["m1", "m2"], "m2"],
    ["a message on screen only becomes the last one", message("m1", 100), null, ["m1", "temp-900"], "m1"],
    ["the message given before changes nothing", message("m2", 950), "m2", ["m1", "temp-900"], "m1"],
    [
      "another conversation's message changes nothing",
      message("m3", 960, { relationship: "c2" }),
      null,
      ["m1", "temp-900"],
      "m1",
    ],
    [
      "a deleted last message is not shown but becomes the last one",
      message("m4", 970, { isDeleted: true }),
      null,
      ["m1", "temp-900"],
      "m4",
    ],
  ])("%s", (_, incoming, lastLiveId, expectedMessages, expectedLast) => {
    const after = receiveLiveMessage(shown, incoming, "c1", lastLiveId);
    expect(ids(after.messages)).toEqual(expectedMessages);
    expect(after.contacts.find((entry) => entry._id === "c1")?.lastMessage?._id).toBe(expectedLast);
  });

  it("moves the conversation of a new message to the top", () => {
    const after = receiveLiveMessage(shown, message("m2", 950), "c1", null);
    expect(ids(after.contacts)).toEqual(["c1", "c2"]);
  });
});
