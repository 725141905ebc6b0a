import { describe, expect, it } from "vitest";
import { notificationTarget } from "./notification-target";

const event = { _id: "e1", type: "session", date: 1_767_000_000_000 };
const receiptPayload = {
  _id: "r1",
  value: 4500,
  date: 1_767_000_000_000,
  status: "success",
  type: "student",
};

describe("what a notification opens", () => {
  it.each([
    ["event", { event }, { kind: "event", event: expect.objectContaining({ _id: "e1" }) }],
    ["attendance", { event }, { kind: "event", event: expect.objectContaining({ _id: "e1" }) }],
    [
      "payment",
      { receipt: receiptPayload },
      { kind: "receipt", receipt: expect.objectContaining({ _id: "r1" }) },
    ],
    [
      "payment",
      { payment: receiptPayload },
      { kind: "receipt", receipt: expect.objectContaining({ _id: "r1" }) },
    ],
    [
      "request",
      { attendance: { event: { _id: "e2" }, student: { _id: "s2", name: "Amina", last: "Benali " } } },
      { kind: "justification", eventId: "e2", studentId: "s2", studentName: "Amina Benali" },
    ],
    [
      "request",
      { event: { _id: "e3" }, eventId: "ignored", studentId: "s3" },
      { kind: "justification", eventId: "e3", studentId: "s3", studentName: "" },
    ],
    [
      "comment",
      { post: { _id: "p1", classroom: { _id: "c1" } }, classroom: "c9" },
      { kind: "post", postId: "p1", classroomId: "c1" },
    ],
    [
      "interaction",
      { post: "p2", classroom: { _id: "c2" } },
      { kind: "post", postId: "p2", classroomId: "c2" },
    ],
    ["post", { post: { _id: "p3" } }, { kind: "post", postId: "p3", classroomId: "" }],
    [
      "mark",
      { mark: { _id: "m1", title: "Devoir 1", maxValue: 20, coefficient: "2" } },
      {
        kind: "mark",
        mark: { _id: "m1", title: "Devoir 1", type: null, coefficient: null, maxValue: 20, date: null },
      },
    ],
    ["inbox", {}, { kind: "inbox" }],
  ])("a %s notification with %j", (type, payload, target) => {
    expect(notificationTarget(type, payload)).toEqual(target);
  });

  it.each([
    ["advertise", {}],
    ["event", {}],
    ["payment", { receipt: { _id: "r1" } }],
    ["request", { eventId: "e1" }],
    ["strange", { event }],
    ["event", null],
    ["post", { classroom: "c1" }],
    ["mark", { markId: "m1" }],
  ])("a %s notification with %j opens nothing", (type, payload) => {
    expect(notificationTarget(type, payload)).toBeNull();
  });
});
