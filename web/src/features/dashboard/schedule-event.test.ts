import { describe, expect, it } from "vitest";
import { eventTitle, meetingKind, placeOf, teacherPicture } from "./schedule-event";

describe("a schedule card", () => {
  it.each([
    [{ type: "mark", mark: { title: "Devoir 1" } }, { text: "Devoir 1" }],
    [{ type: "mark", mark: null }, { fallback: "exam" }],
    [{ type: "mark", mark: { title: "  " }, classroom: { title: "Maths" } }, { fallback: "exam" }],
    [{ type: "session", classroom: { title: "Physique 2AS" } }, { text: "Physique 2AS" }],
    [{ type: "session" }, { fallback: "na" }],
  ])("is titled from %j", (fields, title) => {
    expect(eventTitle({ _id: "e", date: 0, ...fields })).toEqual(title);
  });

  it.each([
    ["https://us02web.zoom.us/j/123", "zoom"],
    ["https://meet.google.com/abc-defg-hij", "google_meet"],
    ["https://teams.example.org/l/1", "online"],
  ])("names the meeting of %s", (link, kind) => {
    expect(meetingKind(link)).toBe(kind);
  });

  it.each([
    [
      { fullLocation: "Rue Didouche Mourad, Alger", commune: "Alger Centre", wilaya: "Alger" },
      "Rue Didouche Mourad, Alger",
    ],
    [{ fullLocation: "", commune: "Bab Ezzouar", wilaya: "Alger" }, "Bab Ezzouar"],
    [{ fullLocation: null, commune: null, wilaya: "Oran" }, "Oran"],
    ["Salle 12", "Salle 12"],
    [{ fullLocation: "", commune: "", wilaya: "" }, undefined],
    ["", undefined],
    [null, undefined],
  ])("places %j at %s", (location, place) => {
    expect(placeOf(location)).toBe(place);
  });

  it.each([
    ["https://storage.example.org/public/t.jpg", "https://storage.example.org/public/t.jpg"],
    ["file:///C:/Users/prof/photo.jpg", undefined],
    ["", undefined],
    [null, undefined],
  ])("shows the teacher picture %s as %s", (picture, shown) => {
    expect(teacherPicture({ name: "Amina", last: "Benali", profilePicture: picture })).toBe(shown);
  });
});
