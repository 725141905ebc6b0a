import type { AttendanceRecord } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import { attachmentSize, shownAttachment, wrapIndex } from "./attachment-kinds";
import { attendanceUpdate, firstRecord, justificationMark, studentName } from "./attendance-record";

describe("reading an attachment", () => {
  it.each([
    ["a plain address", "https://s/x/scan.pdf", { kind: "file", title: "File", format: "FILE", size: null }],
    ["a plain picture address", "https://s/x/photo.JPG?sig=1", { kind: "image", title: "File" }],
    [
      "an image record",
      { url: "https://s/a", title: "certificat.png", type: "image", size: 2048 },
      { kind: "image", format: "PNG" },
    ],
    [
      "a picture named only by its title",
      { url: "https://s/a", title: "x.webp", type: "document" },
      { kind: "image" },
    ],
    [
      "a video by its ending",
      { url: "https://s/clip.MOV", title: "clip" },
      { kind: "video", format: "FILE" },
    ],
    [
      "a document",
      { url: "https://s/d", name: "ordonnance.pdf", size: 10 },
      { kind: "file", title: "ordonnance.pdf", format: "PDF", size: 10 },
    ],
  ] as const)("%s", (_, entry, expected) => {
    expect(shownAttachment(entry, "File")).toMatchObject(expected);
  });

  it("drops entries without an address", () => {
    expect(shownAttachment("  ", "File")).toBeNull();
    expect(shownAttachment({ url: "", title: "x.pdf" }, "File")).toBeNull();
  });

  it.each([
    [null, "—"],
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1 KB"],
    [1_048_575, "1024 KB"],
    [1_048_576, "1.0 MB"],
    [5_452_595, "5.2 MB"],
  ])("sizes %s bytes as %s", (size, shown) => {
    expect(attachmentSize(size)).toBe(shown);
  });

  it("steps through the viewer with wrapping at both ends", () => {
    expect([wrapIndex(0, -1, 5), wrapIndex(4, 1, 5), wrapIndex(2, 1, 5), wrapIndex(0, 1, 0)]).toEqual([
      4, 0, 3, 0,
    ]);
  });
});

describe("an attendance record", () => {
  const absent = (fields: Partial<AttendanceRecord>): AttendanceRecord => ({ isPresent: false, ...fields });

  it.each([
    ["an accepted absence", absent({ absenceDecision: "accepted" }), "accepted"],
    ["a refused absence", absent({ absenceDecision: "refused" }), "refused"],
    ["an undecided absence", absent({ absenceDecision: "no-decision" }), "neutral"],
    ["an absence with only a note", absent({ note: "Appel des parents" }), "neutral"],
    ["an absence with only a reason", absent({ absenceReason: "Malade" }), "neutral"],
    ["a bare absence", absent({ absenceReason: "  " }), null],
    ["a presence with a decision", { isPresent: true, absenceDecision: "accepted" }, null],
    ["an unmarked student", { isPresent: null, note: "?" }, null],
  ] as const)("marks %s", (_, record, mark) => {
    expect(justificationMark(record)).toBe(mark);
  });

  it("names the student, else the fallback", () => {
    expect(studentName({ student: { name: "Amina", last: "Benali" } }, "Student")).toBe("Amina Benali");
    expect(studentName({ student: { name: " ", last: null } }, "Student")).toBe("Student");
  });

  it("takes the first record of a list", () => {
    expect(firstRecord([{ _id: "a" }, { _id: "b" }])).toEqual({ _id: "a" });
    expect(firstRecord([])).toBeNull();
    expect(firstRecord(undefined)).toBeNull();
  });

  it("saves only what the record holds, under the screen's name for its documents", () => {
    const documents = ["https://s/scan.pdf"];
    expect(attendanceUpdate({ id: "r1", isPresent: null, attachments: documents }, "attachments")).toEqual({
      attendanceId: "r1",
      attendanceData: { absenceReason: "", attachments: documents },
    });
    expect(
      attendanceUpdate(
        {
          _id: "r2",
          isPresent: false,
          absenceReason: "Malade",
          note: "",
          absenceDecision: "refused",
          attachements: documents,
        },
        "attachements",
      ),
    ).toEqual({
      attendanceId: "r2",
      attendanceData: {
        absenceReason: "Malade",
        attachements: documents,
        isPresent: false,
        absenceDecision: "refused",
        note: "",
      },
    });
    // A decision word the server may send but a save cannot: left out rather than sent back.
    expect(attendanceUpdate({ absenceDecision: "pending" }, "attachments").attendanceData).toEqual({
      absenceReason: "",
      attachments: [],
    });
    expect(attendanceUpdate({}, "attachments").attendanceId).toBeNull();
  });
});
