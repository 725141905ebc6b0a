import { describe, expect, it } from "vitest";
import { draftOf, updateBody } from "./edit-staff-dialog";

const member = {
  _id: "st1",
  name: "Nadia",
  last: "Ferhat",
  role: "librarian",
  email: "n.ferhat@ecole.dz",
  phone: "0555001122",
  refDate: "2026-09-01T00:00:00.000Z",
  salary: 45000,
  address: "Hydra",
  profilePicture: "https://storage.kelto.localhost/public/nadia.png",
};

describe("editing a staff member", () => {
  it("fills the dialog with the date part of the reference date and the salary as text", () => {
    expect(draftOf(member)).toEqual({
      role: "librarian",
      email: "n.ferhat@ecole.dz",
      phone: "0555001122",
      refDate: "2026-09-01",
      salary: "45000",
      address: "Hydra",
    });
    expect(draftOf({ ...member, role: "wizard", salary: null, refDate: null })).toMatchObject({
      role: "",
      salary: "",
      refDate: "",
    });
  });

  it.each([
    ["a cleared salary", "", null],
    ["a salary that is not a number", "beaucoup", null],
    ["a new salary", "52000", 52000],
  ])("sends %s as %s, with the picture unchanged", (_case, salary, sent) => {
    const body = updateBody(member, { ...draftOf(member), salary });
    expect(body.staffData.salary).toBe(sent);
    expect(body.staffData.profilePicture).toBe(member.profilePicture);
    expect(body.staffId).toBe("st1");
  });
});
