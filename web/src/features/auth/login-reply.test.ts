import { describe, expect, it } from "vitest";
import { loginStep } from "./login-reply";

const context = {
  locale: "fr" as const,
  callback: null,
  origin: "kelto://localhost",
  successText: "Connexion réussie !",
  failureText: "An error occurred while processing your request. Please try again later.",
};
const school = {
  _id: "s1",
  userType: "school",
  email: "s@example.com",
  phone: "0550112233",
  verificationType: "phone",
  isIdentifierVerified: false,
};

describe("login reply", () => {
  it("signs a school in with the reply's token, else the payload's, and opens a safe callback", () => {
    expect(
      loginStep({ status: "success", token: "outer", payload: { ...school, token: "inner" } }, context),
    ).toMatchObject({
      kind: "signed-in",
      token: "outer",
      destination: "/fr/u/dashboard/",
      toast: { status: "success", message: "Connexion réussie !" },
    });
    expect(
      loginStep(
        { status: "success", message: "Bienvenue", payload: { ...school, token: "inner" } },
        { ...context, callback: "/fr/u/students/" },
      ),
    ).toMatchObject({ token: "inner", destination: "/fr/u/students/", toast: { message: "Bienvenue" } });
    expect(
      loginStep({ status: "success", payload: school }, { ...context, callback: "//attacker.example/" }),
    ).toMatchObject({ destination: "/fr/u/dashboard/" });
  });

  it.each([
    ["a teacher", { status: "success", payload: { ...school, userType: "teacher" } }],
    ["an account without a type", { status: "success", payload: { _id: "x" } }],
    ["a success without an account", { status: "success" }],
  ])("refuses %s with the fixed text of the locale", (_case, reply) => {
    expect(loginStep(reply, context)).toEqual({
      kind: "refused",
      toast: {
        status: "warning",
        message:
          "Seules les ecoles sont prises en charge sur la version web. Veuillez utiliser l'application mobile.",
      },
    });
  });

  it("sends an unverified account to verification without a method, with the client's error text as fallback", () => {
    expect(loginStep({ status: "unverified", payload: school }, context)).toEqual({
      kind: "verify",
      toast: { status: "warning", message: context.failureText },
      destination: "/fr/account-verification/?email=s%40example.com&phone=0550112233&type=phone&userId=s1",
    });
  });

  it("keeps a verified school, or a reply without an account, on the page", () => {
    expect(
      loginStep(
        { status: "pending", message: "Wait", payload: { ...school, isIdentifierVerified: true } },
        context,
      ),
    ).toEqual({ kind: "stay", toast: { status: "warning", message: "Wait" } });
    expect(loginStep("not an envelope", context)).toMatchObject({ kind: "stay" });
  });
});
