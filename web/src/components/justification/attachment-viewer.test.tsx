// @vitest-environment happy-dom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, describe, expect, it } from "vitest";
import calendar from "../../../messages/en/calendar.json";
import { AttachmentViewer, type AttachmentViewerProps } from "./attachment-viewer";

afterEach(cleanup);

const videos = ["cours-1.mp4", "cours-2.mp4", "cours-3.mp4"].map((title) => ({
  url: `https://storage.kelto.localhost/public/${title}`,
  title,
  type: "video/mp4",
}));

function show(props: Partial<AttachmentViewerProps>) {
  render(
    <NextIntlClientProvider locale="en" messages={{ calendar }}>
      <AttachmentViewer attachments={videos} {...props} />
    </NextIntlClientProvider>,
  );
}

describe("videos among the attachments", () => {
  it("stack as players by default", () => {
    show({});
    expect(screen.getAllByLabelText(/^cours-\d\.mp4$/)).toHaveLength(3);
  });

  it("are browsed one at a time, previous and next going round", async () => {
    const user = userEvent.setup();
    show({ videoLayout: "browsed" });
    expect(
      screen.getAllByLabelText(/^cours-\d\.mp4$/).map((player) => player.getAttribute("aria-label")),
    ).toEqual(["cours-1.mp4"]);
    await user.click(screen.getByRole("button", { name: "Previous" }));
    expect(screen.getByLabelText("cours-3.mp4")).toBeTruthy();
    expect(screen.getByText("3 / 3")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Next" }));
    await user.click(screen.getByRole("button", { name: "Next" }));
    expect(screen.getByLabelText("cours-2.mp4")).toBeTruthy();
  });
});
