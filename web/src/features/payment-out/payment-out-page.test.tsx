// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type Alert, onAlert } from "@/lib/alerts";
import { request } from "@/lib/request/request";
import paymentOut from "../../../messages/en/paymentOut.json";
import { PaymentOutPage } from "./payment-out-page";

vi.mock("next/navigation", () => ({ useRouter: () => ({ push: vi.fn(), back: vi.fn() }) }));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];
let answers: Record<string, (body: Record<string, unknown>) => unknown> = {};
let alerts: Alert[] = [];
let stopAlerts = () => {};

const teacher = { _id: "t1", name: "Nadia", last: "Khelifi", userType: "teacher" };
const calculation = {
  amount: 40_000,
  debt: 5000,
  paidBefore: true,
  stats: { months: 1, pricePerMonth: 40_000 },
  proofs: [],
};

beforeEach(() => {
  sent = [];
  alerts = [];
  stopAlerts = onAlert((shown) => alerts.push(shown));
  window.history.replaceState(null, "", "/en/u/payments/create-payment-out/?user=t1");
  answers = {
    "/payment/search-payment-out-user": (body) => ({
      status: "success",
      payload: body.userId === "t1" || String(body.keyword).startsWith("Na") ? [teacher] : [],
    }),
    "/common/calculate-teacher-salary": () => ({ status: "success", payload: calculation }),
    "/payment/create-payment-out": () => ({ status: "success", payload: { receiptId: "r1" } }),
  };
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Record<string, unknown> });
    const answer = answers[path];
    if (answer === undefined) throw new Error(`unexpected ${path}`);
    return { response: answer(body as Record<string, unknown>), res: new Response() };
  });
});
afterEach(() => {
  stopAlerts();
  cleanup();
});

function renderPage() {
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ paymentOut }} timeZone="UTC">
        <PaymentOutPage />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const created = () => sent.filter((call) => call.path === "/payment/create-payment-out");
const amountBox = () => screen.getByPlaceholderText("0.00") as HTMLInputElement;

async function chooseSalary(user: ReturnType<typeof userEvent.setup>) {
  await user.click(screen.getByRole("combobox"));
  await user.click(await screen.findByRole("option", { name: "Salary" }));
}

describe("payment out", () => {
  it("pays a preselected teacher's salary with its balance, once, however often it is pressed", async () => {
    const user = userEvent.setup();
    renderPage();
    await waitFor(() => expect(screen.getByText("Nadia Khelifi (Teacher)")).toBeTruthy());
    await chooseSalary(user);
    await user.click(screen.getByRole("button", { name: "Calculate Salary" }));
    await screen.findByText("45,000 DZD");
    expect(screen.getByText("(+5,000 debt)")).toBeTruthy();
    expect(screen.getByRole("status").textContent).toContain("already been recorded");
    expect(amountBox().value).toBe("45000");
    expect((screen.getByPlaceholderText("Enter payment title") as HTMLInputElement).value).toMatch(
      /^Salary - Nadia Khelifi \(\d{4}-\d{2}-01 to \d{4}-\d{2}-\d{2}\)$/,
    );

    await user.clear(amountBox());
    await user.type(amountBox(), "30000");
    const button = screen.getByRole("button", { name: "Create Payment" });
    fireEvent.click(button);
    fireEvent.click(button);
    fireEvent.submit(button.closest("form") as HTMLFormElement);
    await waitFor(() => expect(alerts.at(-1)?.message).toBe("Payment created successfully!"));
    expect(created()).toHaveLength(1);
    expect(created()[0]?.body).toMatchObject({
      paymentOutData: {
        amount: 30_000,
        receiverId: "t1",
        receiverType: "teacher",
        isUser: true,
        newDebt: 15_000,
      },
    });
    // A success starts again from an empty form.
    await waitFor(() => expect(amountBox().value).toBe(""));
    expect((screen.getByRole("checkbox") as HTMLButtonElement).getAttribute("aria-checked")).toBe("false");
  });

  it("pays the balance alone in debt mode", async () => {
    const user = userEvent.setup();
    renderPage();
    await screen.findByText("Nadia Khelifi (Teacher)");
    await chooseSalary(user);
    await user.click(screen.getByRole("button", { name: "Set Debt Only" }));
    await screen.findByText("Debt Amount");
    expect(amountBox().value).toBe("5000");
    await user.click(screen.getByRole("button", { name: "Create Payment" }));
    await waitFor(() => expect(created()).toHaveLength(1));
    expect(created()[0]?.body).toMatchObject({
      paymentOutData: { amount: 5000, newDebt: 0, title: "Debt Payment - Nadia Khelifi" },
    });
  });

  it("keeps the form when the payment fails, and shows a failed calculation in its note", async () => {
    const user = userEvent.setup();
    answers["/common/calculate-teacher-salary"] = () => {
      throw new Error("This teacher has no salary arrangement yet.");
    };
    answers["/payment/create-payment-out"] = () => {
      throw new Error("Network down");
    };
    renderPage();
    await screen.findByText("Nadia Khelifi (Teacher)");
    await chooseSalary(user);
    await user.click(screen.getByRole("button", { name: "Calculate Salary" }));
    expect((await screen.findByRole("alert")).textContent).toBe(
      "This teacher has no salary arrangement yet.",
    );
    await user.type(screen.getByPlaceholderText("Enter payment title"), "Avance");
    await user.type(amountBox(), "2500");
    await user.click(screen.getByRole("button", { name: "Create Payment" }));
    await waitFor(() => expect(created()).toHaveLength(1));
    expect(created()[0]?.body).not.toHaveProperty("paymentOutData.newDebt");
    await waitFor(() => expect(screen.getByRole("button", { name: "Create Payment" })).toBeTruthy());
    expect(amountBox().value).toBe("2500");
    expect(screen.getByText("Nadia Khelifi (Teacher)")).toBeTruthy();
  });

  it("searches for a user from the second character only, and never sends an empty or negative amount", async () => {
    window.history.replaceState(null, "", "/en/u/payments/create-payment-out/");
    const user = userEvent.setup();
    renderPage();
    await user.click(screen.getByRole("checkbox", { name: "Receiver is a registered user" }));
    await user.type(screen.getByPlaceholderText("Search for a user..."), "N");
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(sent.filter((call) => call.path === "/payment/search-payment-out-user")).toHaveLength(0);
    await user.type(screen.getByPlaceholderText("Search for a user..."), "a");
    await user.click(await screen.findByRole("button", { name: "Nadia Khelifi (Teacher)" }));
    await user.type(screen.getByPlaceholderText("Enter payment title"), "Prime");
    const button = screen.getByRole("button", { name: "Create Payment" }) as HTMLButtonElement;
    for (const amount of ["", "-20", "0"]) {
      await user.clear(amountBox());
      if (amount !== "") await user.type(amountBox(), amount);
      expect(button.disabled).toBe(true);
      fireEvent.submit(button.closest("form") as HTMLFormElement);
    }
    expect(await screen.findByText("Amount must be greater than 0")).toBeTruthy();
    expect(created()).toHaveLength(0);
  });
});
