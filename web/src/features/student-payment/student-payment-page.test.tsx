// @vitest-environment happy-dom
import type { PaymentItem, PaymentStudent } from "@kelto/contract";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type Alert, onAlert } from "@/lib/alerts";
import { RequestError } from "@/lib/request";
import { request } from "@/lib/request/request";
import general from "../../../messages/en/general.json";
import payments from "../../../messages/en/payments.json";
import studentPayment from "../../../messages/en/studentPayment.json";
import { StudentPaymentPage } from "./student-payment-page";

vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: vi.fn(), back: vi.fn() }),
  useSearchParams: () => new URLSearchParams(window.location.search),
}));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];
let answers: Record<string, (body: Record<string, unknown>) => unknown | Promise<unknown>> = {};

const amina: PaymentStudent = { _id: "s1", name: "Amina", last: "Bensalem", isConnected: true };
// Took on 5000 and paid 3000: owes 2000; the class costs 2000 a month.
const maths: PaymentItem = {
  _id: "c1",
  title: "Maths 3AS",
  level: "lycee",
  teacher: { name: "Karim", last: "Saadi" },
  mode: "monthly",
  price: 2000,
  perDuration: 1,
  packs: [{ period: 1, price: 2000 }],
  relation: { totalPrice: 5000, amount: 3000, startDate: 1_000, endDate: 2_000 },
  paymentStatus: { status: "debt", remaining: 12 },
};
const receipt = {
  _id: "r12345678",
  value: 2000,
  date: 1_700_000_000_000,
  status: "success",
  type: "broker",
  gateway: "cash",
  sender: "Amina Bensalem",
  receiver: "École",
};

beforeEach(() => {
  sent = [];
  answers = {
    "/payment/search-student-payment": () => ({ status: "success", payload: { students: [amina] } }),
    "/payment/search-classrooms": () => ({ status: "success", payload: { items: [maths] } }),
    "/payment/get-packs": () => ({ status: "success", payload: { packs: [] } }),
    "/payment/create-payment": () => ({
      status: "success",
      message: "Payment recorded.",
      payload: { receiptsDetails: [receipt] },
    }),
  };
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Record<string, unknown> });
    const answer = answers[path];
    if (answer === undefined) throw new Error(`unexpected ${path}`);
    return { response: await answer(body as Record<string, unknown>), res: new Response() };
  });
});
afterEach(() => {
  cleanup();
  localStorage.clear();
  window.history.replaceState(null, "", "/");
});

const client = new QueryClient();
const page = () => (
  <QueryClientProvider client={client}>
    <NextIntlClientProvider locale="en" messages={{ studentPayment, payments, general }} timeZone="UTC">
      <StudentPaymentPage />
    </NextIntlClientProvider>
  </QueryClientProvider>
);

function renderPage(schoolType: string, query = "") {
  localStorage.setItem("currentAccount", JSON.stringify({ _id: "school", schoolType }));
  window.history.replaceState(null, "", `/en/u/payments/create-student-payment/${query}`);
  return render(page());
}

const payments_ = () => sent.filter((call) => call.path === "/payment/create-payment");
const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;

describe("the modes form", () => {
  it("pays a debt from the scanner's link: at most D, D less the amount shown, one payment per double click", async () => {
    const user = userEvent.setup();
    renderPage("support", "?student=s1&classroom=c1");
    await screen.findByText("Maths 3AS · High school (Karim Saadi)");
    expect(sent.slice(0, 2).map((call) => call.body)).toEqual([
      { studentId: "s1" },
      { studentId: "s1", classroomId: "c1" },
    ]);
    expect(screen.getByText("Student has active payment coverage: Debt")).toBeTruthy();
    // Both boxes are fixed by the link.
    expect(screen.queryByRole("button", { name: "Clear" })).toBeNull();

    await user.click(screen.getByRole("button", { name: /Debt Payment/ }));
    const paid = field("Paid Amount (DA)");
    await user.clear(paid);
    await user.type(paid, "2500");
    expect(paid.value).toBe("2000");
    expect(field("Debt (DA)").value).toBe("0");
    await user.clear(paid);
    await user.type(paid, "1500");
    expect(field("Debt (DA)").value).toBe("500");

    await user.dblClick(screen.getByRole("button", { name: "Submit Payment" }));
    await screen.findByText("Receipt Details");
    expect(payments_()).toHaveLength(1);
    expect(payments_()[0]?.body).toMatchObject({
      isFreshPayment: false,
      itemId: "c1",
      itemType: "classroom",
      studentId: "s1",
      amount: 1500,
      itemsNumber: 0,
      itemPrice: 0,
      offerId: null,
    });
  });

  it("keeps the form and shows no receipt when the payment fails, and never sends a bad amount", async () => {
    const user = userEvent.setup();
    // The failure comes only after both presses of Enter.
    let fail: () => void = () => {};
    answers["/payment/create-payment"] = () =>
      new Promise((_, reject) => {
        fail = () => reject(new RequestError("The server could not be reached.", "status", 502));
      });
    renderPage("support", "?student=s1&classroom=c1");
    await screen.findByText("Maths 3AS · High school (Karim Saadi)");
    const paid = field("Paid Amount (DA)");
    const submit = screen.getByRole("button", { name: "Submit Payment" });
    for (const bad of ["", "abc", "-5"]) {
      await user.clear(paid);
      if (bad !== "") await user.type(paid, bad);
      expect((submit as HTMLButtonElement).disabled).toBe(true);
    }
    await user.clear(paid);
    await user.type(paid, "1000{Enter}{Enter}");
    expect(payments_()).toHaveLength(1);
    fail();
    await waitFor(() => expect((submit as HTMLButtonElement).disabled).toBe(false));
    expect(payments_()[0]?.body).toMatchObject({ amount: 1000, itemsNumber: 1, itemPrice: 2000 });
    expect(screen.queryByText("Receipt Details")).toBeNull();
    expect(field("Paid Amount (DA)").value).toBe("1000");
    expect(screen.getByText("Maths 3AS · High school (Karim Saadi)")).toBeTruthy();
  });

  it("says when a payment got no answer, and sends the same payment again under the same retry key", async () => {
    const user = userEvent.setup();
    const shown: Alert[] = [];
    const stop = onAlert((raised) => shown.push(raised));
    // The connection drops before the answer: the platform may or may not have stored the payment.
    answers["/payment/create-payment"] = () => Promise.reject(new TypeError("Load failed"));
    renderPage("support", "?student=s1&classroom=c1");
    await screen.findByText("Maths 3AS · High school (Karim Saadi)");
    const paid = field("Paid Amount (DA)");
    const submit = screen.getByRole("button", { name: "Submit Payment" });
    await user.clear(paid);
    await user.type(paid, "1000");
    await user.click(submit);
    await waitFor(() => expect(shown.map((each) => each.message)).toContain(studentPayment.notSent));
    await waitFor(() => expect((submit as HTMLButtonElement).disabled).toBe(false));
    await user.click(submit);
    await waitFor(() => expect(payments_()).toHaveLength(2));
    // A changed payment is another payment.
    await user.clear(paid);
    await user.type(paid, "900");
    await user.click(submit);
    await waitFor(() => expect(payments_()).toHaveLength(3));
    stop();
    const [first, again, changed] = payments_().map((call) => call.body.requestId);
    expect(first).toEqual(expect.any(String));
    expect(again).toBe(first);
    expect(changed).not.toBe(first);
  });

  it("refuses a payment that buys nothing and pays nothing", async () => {
    const user = userEvent.setup();
    const shown: Alert[] = [];
    const stop = onAlert((raised) => shown.push(raised));
    renderPage("support", "?student=s1&classroom=c1");
    await screen.findByText("Maths 3AS · High school (Karim Saadi)");
    const count = screen.getByRole("textbox", { name: "month" });
    await user.clear(count);
    await user.type(count, "0");
    await user.clear(field("Paid Amount (DA)"));
    await user.type(field("Paid Amount (DA)"), "0");
    await user.click(screen.getByRole("button", { name: "Submit Payment" }));
    expect(payments_()).toHaveLength(0);
    expect(shown.at(-1)).toEqual({
      status: "error",
      message: "Please fill in the amount or number of items.",
      position: "top-center",
    });
    stop();
  });
});

it("starts again for the student of a new link while the page is open", async () => {
  const yanis: PaymentStudent = { _id: "s2", name: "Yanis", last: "Ferhat" };
  answers["/payment/search-student-payment"] = (body) => ({
    status: "success",
    payload: { students: [body.studentId === "s2" ? yanis : amina] },
  });
  const view = renderPage("support", "?student=s1&classroom=c1");
  await screen.findByText("Maths 3AS · High school (Karim Saadi)");
  window.history.replaceState(null, "", "/en/u/payments/create-student-payment/?student=s2");
  view.rerender(page());
  await screen.findByText("Yanis Ferhat");
  expect(screen.queryByText("Maths 3AS · High school (Karim Saadi)")).toBeNull();
  expect(screen.queryByText("Amina Bensalem (Enrolled)")).toBeNull();
});

describe("searching, fees and packs", () => {
  const group: PaymentItem = {
    _id: "g1",
    title: "4AM - Groupe A",
    mode: "elements",
    relation: undefined,
    paymentStatus: { status: "notEnrolled", remaining: 0 },
    fee: [
      { _id: "f1", title: "Tuition", type: "required", price: 1000 },
      { _id: "f2", title: "Trip", type: "optional", price: 500 },
    ],
  };

  it("finds the student once the text is long enough, lists their classes, and pays the chosen fees", async () => {
    const user = userEvent.setup();
    answers["/payment/search-classrooms"] = () => ({ status: "success", payload: { items: [group] } });
    renderPage("private");
    const studentBox = await screen.findByRole("combobox", { name: "Student" });
    await user.type(studentBox, "ami");
    expect(sent.filter((call) => call.path === "/payment/search-student-payment")).toHaveLength(0);
    await user.type(studentBox, "n");
    await user.click(await screen.findByRole("option", { name: "Amina Bensalem (Enrolled)" }));
    await user.click(screen.getByRole("combobox", { name: "Group" }));
    expect(sent.find((call) => call.path === "/payment/search-classrooms")?.body).toEqual({
      enrolledOnly: true,
      keyword: "",
      studentId: "s1",
      pagination: { numItems: 50, cursor: null },
    });
    await user.click(await screen.findByRole("option", { name: "4AM - Groupe A" }));

    await user.click(screen.getByText("Trip"));
    await user.type(field("Paid Amount (DA)"), "2000");
    expect(field("Paid Amount (DA)").value).toBe("1500");
    await user.click(screen.getByRole("button", { name: "Submit Payment" }));
    await screen.findByText("Receipt Details");
    expect(payments_()[0]?.body).toMatchObject({
      itemId: "g1",
      itemType: "group",
      amount: 1500,
      selectedFees: [
        { _id: "f1", price: 1000 },
        { _id: "f2", price: 500 },
      ],
    });
  });

  it("sends a pack alone, with no class", async () => {
    const user = userEvent.setup();
    answers["/payment/get-packs"] = () => ({
      status: "success",
      payload: {
        packs: [
          { _id: "p1", type: "premium", title: "Kelto Premium", duration: 3, price: 1200, isPrivate: false },
          { _id: "p2", type: "premium", title: "School only", duration: 10, price: 3500, isPrivate: true },
        ],
      },
    });
    renderPage("support", "?student=s1");
    await screen.findByText("Amina Bensalem (Enrolled)");
    await user.click(screen.getByRole("button", { name: "Next Step" }));
    await user.click(await screen.findByRole("button", { name: /Kelto Premium/ }));
    expect(screen.queryByText("School only")).toBeNull();
    await user.click(screen.getByRole("button", { name: "Submit Payment" }));
    await screen.findByText("Receipt Details");
    expect(payments_()[0]?.body).toMatchObject({ itemId: "", offerId: "p1", amount: 0 });
  });
});

it("only enrols where the school does not charge its students", async () => {
  const user = userEvent.setup();
  answers["/payment/create-payment"] = () => ({ status: "success", message: "The student is enrolled." });
  renderPage("public", "?student=s1&classroom=c1");
  await screen.findByText("Enrol a student");
  await screen.findByText("Maths 3AS · High school");
  const form = screen.getByRole("button", { name: "Enrol student" });
  await user.click(form);
  await waitFor(() => expect(payments_()).toHaveLength(1));
  expect(payments_()[0]?.body).toMatchObject({ itemId: "c1", itemType: "group", amount: 0, offerId: null });
  expect(within(document.body).queryByText("Receipt Details")).toBeNull();
});

it("says when an enrolment got no answer, and sends it again, started later, under the same retry key", async () => {
  const user = userEvent.setup();
  const shown: Alert[] = [];
  const stop = onAlert((raised) => shown.push(raised));
  answers["/payment/create-payment"] = () => Promise.reject(new TypeError("Load failed"));
  renderPage("public", "?student=s1&classroom=c1");
  await screen.findByText("Maths 3AS · High school");
  const enrol = screen.getByRole("button", { name: "Enrol student" });
  await user.click(enrol);
  await waitFor(() => expect(shown.map((each) => each.message)).toContain(studentPayment.enrolmentNotSent));
  await waitFor(() => expect((enrol as HTMLButtonElement).disabled).toBe(false));
  await new Promise((resolve) => setTimeout(resolve, 5));
  await user.click(enrol);
  await waitFor(() => expect(payments_()).toHaveLength(2));
  stop();
  const [first, again] = payments_().map((call) => call.body as { startDate: number; requestId?: string });
  expect(again?.startDate).toBeGreaterThan(first?.startDate ?? Number.POSITIVE_INFINITY);
  expect(first?.requestId).toEqual(expect.any(String));
  expect(again?.requestId).toBe(first?.requestId);
});
