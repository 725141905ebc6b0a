// @vitest-environment happy-dom
import type { PaymentSummary, ScanItem, ScannedStudent } from "@kelto/contract";
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, describe, expect, it, vi } from "vitest";
import messages from "../../../messages/en/AttendanceScanner.json";
import { ScanDialog, type ScanDialogActions } from "./scan-dialog";
import { outcomeOf, type Scan, type ScanPayload, type ScanPhase } from "./scan-phase";

const scan: Scan = { kind: "card", raw: "vudivodu://QRScanner?cardKey=K1", at: Date.UTC(2026, 11, 29, 9) };
const at = scan.at;
const day = 86_400_000;

const student: ScannedStudent = {
  _id: "s1",
  name: "Amina",
  last: "Belkacem",
  username: "amina.belkacem",
  profilePicture: "",
};

const payment = (fields: Partial<PaymentSummary> = {}): PaymentSummary => ({
  status: "paid",
  debt: 0,
  paid: 0,
  totalPrice: null,
  deadline: null,
  remaining: null,
  remainingUnit: null,
  unitPrice: null,
  ...fields,
});

const item = (id: string, title: string, fields: Partial<ScanItem> = {}): ScanItem => ({
  _id: id,
  title,
  type: "group",
  payment: payment(),
  ...fields,
});

function show(phase: ScanPhase, actions: Partial<ScanDialogActions> = {}) {
  const wired: ScanDialogActions = {
    onClose: vi.fn(),
    onChoose: vi.fn(),
    onAddFingerprint: vi.fn(),
    onCollectPayment: vi.fn(),
    ...actions,
  };
  render(
    <NextIntlClientProvider locale="en" messages={{ AttendanceScanner: messages }} timeZone="UTC">
      <ScanDialog phase={phase} {...wired} />
    </NextIntlClientProvider>,
  );
  return wired;
}

const dialog = () => screen.getByRole("dialog");
const buttonNames = () =>
  within(dialog())
    .queryAllByRole("button")
    .map((button) => button.textContent);

afterEach(cleanup);

describe("scan dialog", () => {
  it.each<[string, ScanPayload, string, boolean]>([
    ["marked", { outcome: "marked", student, at }, "Marked present", true],
    [
      "marked again",
      { outcome: "marked", alreadyPresent: true, student, at },
      "Already marked present",
      true,
    ],
    ["no session", { outcome: "no-event", student, items: [], at }, "No session running right now", true],
    [
      "not enrolled",
      { outcome: "no-enrolment", student, at },
      "Student is not enrolled in this school",
      true,
    ],
    ["not a student", { outcome: "not-a-student", at }, "This card does not belong to a student", false],
    ["unknown finger", { outcome: "unknown-finger", at }, "Fingerprint not recognised", false],
    ["no matcher", { outcome: "matcher-unavailable", at }, "Fingerprint matching is not set up yet.", false],
    ["unknown card", { outcome: "unknown-card", at }, "Card not recognised", false],
    ["a word the client does not know", { at } as ScanPayload, "Card not recognised", false],
  ])(
    "%s: shows its title, and the student's actions only with a student",
    (_, payload, title, withStudent) => {
      show(outcomeOf(scan, payload).phase);
      expect(within(dialog()).getByRole("heading").textContent).toBe(title);
      expect(within(dialog()).queryByText("Amina Belkacem") !== null).toBe(withStudent);
      expect(buttonNames().includes("Collect payment")).toBe(withStudent);
      expect(buttonNames().includes("Add fingerprint")).toBe(withStudent);
    },
  );

  it("shows the session as description, the class, and the payment panel of a marked student", () => {
    const marked = outcomeOf(scan, {
      outcome: "marked",
      student,
      item: item("g1", "3AS Sciences"),
      event: { _id: "e1", title: "Physique", date: at, endTime: at + 3_600_000 },
      payment: payment({ status: "debt", debt: 1500, paid: 4500, totalPrice: 6000, unitPrice: 1500 }),
      at,
    });
    const actions = show(marked.phase);
    expect(screen.getByText("Physique")).toBeTruthy();
    expect(screen.getByText("Group")).toBeTruthy();
    expect(screen.getByText("3AS Sciences")).toBeTruthy();
    const rows = within(screen.getByTestId("payment-panel"))
      .getAllByRole("term")
      .map((term) => term.textContent);
    expect(rows).toEqual(["Payment", "Debt", "Paid", "Unit price"]);
    expect(screen.getByText("1,500 DA", { selector: ".text-error" })).toBeTruthy();
    expect(screen.getByText("4,500 / 6,000 DA")).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: "Collect payment" }));
    expect(actions.onCollectPayment).toHaveBeenCalledWith(student, expect.objectContaining({ _id: "g1" }));
  });

  it.each<[string, Partial<PaymentSummary>, string[]]>([
    ["an overdue deadline", { deadline: at - day }, ["Payment", "Overdue since"]],
    ["a deadline to come", { deadline: at + day }, ["Payment", "Due"]],
    ["sessions left", { remaining: 3, remainingUnit: "sessions" }, ["Payment", "Sessions left"]],
    ["a paid period not begun", { remaining: "gap", remainingUnit: "days" }, ["Payment"]],
    ["dinars left, which are not shown", { remaining: 2000, remainingUnit: "money" }, ["Payment"]],
    ["a credit used up", { remaining: "passed", remainingUnit: "sessions" }, ["Payment", "Credit"]],
    ["a credit used up, with debt", { remaining: "passed", debt: 500, status: "debt" }, ["Payment", "Debt"]],
  ])("payment panel with %s", (_, fields, labels) => {
    show(outcomeOf(scan, { outcome: "marked", student, payment: payment(fields), at }).phase);
    const terms = within(screen.getByTestId("payment-panel")).getAllByRole("term");
    expect(terms.map((term) => term.textContent)).toEqual(labels);
    const overdue = terms.find((term) => term.textContent === "Overdue since");
    if (overdue) expect(overdue.className).toContain("text-error");
  });

  it("asks for the class with each item's status and summary, and hands the pick on", () => {
    const phase = outcomeOf(scan, {
      outcome: "choose-item",
      student,
      items: [
        item("c1", "Maths", { type: "classroom", payment: payment({ status: "unpaid", debt: 2000 }) }),
        item("g2", "English B1", { payment: payment({ remaining: 4, remainingUnit: "hours" }) }),
      ],
      at,
    }).phase;
    const actions = show(phase);
    expect(screen.getByRole("heading").textContent).toBe("Which class?");
    expect(screen.getByText("This student has more than one class in session right now.")).toBeTruthy();
    const maths = screen.getByRole("button", { name: /Maths/ });
    expect(maths.textContent).toContain("Class");
    expect(maths.textContent).toContain("Unpaid");
    expect(maths.textContent).toContain("2,000 DA");
    expect(screen.getByRole("button", { name: /English B1/ }).textContent).toContain("4 hours");
    fireEvent.click(maths);
    expect(actions.onChoose).toHaveBeenCalledWith("c1");
    fireEvent.click(screen.getByRole("button", { name: "Add fingerprint" }));
    expect(actions.onAddFingerprint).toHaveBeenCalledWith(student);
  });

  it("asks for the session under the class's title, with start and end times", () => {
    const start = new Date(2026, 11, 29, 8, 5).getTime();
    const phase = outcomeOf(scan, {
      outcome: "choose-event",
      student,
      item: item("g1", "3AS Sciences"),
      events: [{ _id: "e7", title: "Chimie", date: start, endTime: start + 90 * 60_000 }],
      at,
    }).phase;
    const actions = show(phase);
    expect(screen.getByRole("heading").textContent).toBe("Which session?");
    const session = screen.getByRole("button", { name: /Chimie/ });
    const time = (ms: number) =>
      new Date(ms).toLocaleTimeString(undefined, { hour: "2-digit", minute: "2-digit" });
    expect(session.textContent).toContain(`${time(start)} – ${time(start + 90 * 60_000)}`);
    expect(buttonNames().includes("Add fingerprint")).toBe(false);
    fireEvent.click(session);
    expect(actions.onChoose).toHaveBeenCalledWith("e7");
  });

  it("cannot be closed while a card or a finger is being read", () => {
    const actions = show({ kind: "resolving", scan });
    expect(screen.getByRole("heading").textContent).toBe("Reading card");
    expect(screen.getByText("Hold the card still in front of the camera.")).toBeTruthy();
    expect(buttonNames()).toEqual([]);
    fireEvent.keyDown(dialog(), { key: "Escape" });
    expect(actions.onClose).not.toHaveBeenCalled();
    cleanup();
    show({ kind: "resolving", scan: { kind: "finger", template: "T", at } });
    expect(screen.getByRole("heading").textContent).toBe("Reading fingerprint");
  });

  it("shows a failed send's reason under its title, and closes", () => {
    const actions = show({
      kind: "result",
      tone: "error",
      title: "scanFailed",
      detail: "Network or authentication error",
    });
    expect(screen.getByRole("heading").textContent).toBe("The scan could not be sent. Please try again.");
    expect(screen.getByText("Network or authentication error")).toBeTruthy();
    fireEvent.keyDown(dialog(), { key: "Escape" });
    expect(actions.onClose).toHaveBeenCalled();
  });
});
