// @vitest-environment happy-dom
import { cleanup, render, screen } from "@testing-library/react";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, describe, expect, it } from "vitest";
import calendar from "../../../messages/en/calendar.json";
import classPosts from "../../../messages/en/classPosts.json";
import { PostAttachments } from "./post-attachments";

afterEach(cleanup);

describe("a post's attachments", () => {
  it("leaves out deleted files and shows each kind its own way", () => {
    render(
      <NextIntlClientProvider locale="en" messages={{ classPosts, calendar }}>
        <PostAttachments
          attachments={[
            {
              _id: "a1",
              url: "https://files.test/old.pdf",
              title: "old.pdf",
              type: "document",
              isDeleted: true,
            },
            {
              _id: "a2",
              url: "https://files.test/cours.pdf",
              title: "cours.pdf",
              type: "document",
              size: 2048,
            },
            { _id: "a3", url: "https://files.test/bravo.gif", title: "bravo.gif", type: "gif" },
            { _id: "a4", url: "https://files.test/lecture.mp3", title: "lecture.mp3", type: "audio" },
            { _id: "a5", url: "https://example.dz/cours/maths", title: "Le cours", type: "link" },
          ]}
        />
      </NextIntlClientProvider>,
    );
    expect(screen.queryByText("old.pdf")).toBeNull();
    expect(screen.getByText("cours.pdf")).toBeTruthy();
    expect(screen.getByAltText("bravo.gif").parentElement?.textContent).toContain("GIF");
    expect(document.querySelector("audio")?.getAttribute("src")).toBe("https://files.test/lecture.mp3");
    const link = screen.getByRole("link", { name: /Le cours/ });
    expect([link.getAttribute("target"), link.textContent]).toEqual([
      "_blank",
      "Le coursexample.dz/cours/maths",
    ]);
  });
});
