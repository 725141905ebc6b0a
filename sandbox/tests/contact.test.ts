import { afterAll, beforeAll, expect, it } from "vitest";
import { contactRequests } from "../src/database/schema";
import { startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
beforeAll(async () => {
  test = await startTestSandbox();
});
afterAll(() => test.close());

it("keeps a visitor's request, and refuses one without a phone number", async () => {
  const support = {
    representativeName: "Nadia Saïdi",
    schoolName: "École Ibn Sina",
    phoneNumber: "0661 22 33 44",
  };
  const sent = await test.call("/common/create-contact-request", { contactData: { ...support, note: "" } });
  expect(sent.reply).toEqual({
    status: "success",
    message: "Thank you! Our team will call you back shortly.",
  });
  const refused = await test.call("/common/create-contact-request", {
    contactData: { ...support, phoneNumber: " " },
  });
  expect(refused.status).toBe(400);
  expect(
    test.sandbox.db
      .select()
      .from(contactRequests)
      .all()
      .map((row) => row.data),
  ).toEqual([{ ...support, note: "" }]);
  expect(test.announcements).toContain("Contact request from Nadia Saïdi (École Ibn Sina)");
});
