"use client";

import { useMemo } from "react";
import { contentPieces } from "./content-pieces";

/** A post's or comment's text with its addresses, mail addresses and tags made active. */
export function PostText({ content, className }: { content: string; className?: string }) {
  const pieces = useMemo(() => contentPieces(content), [content]);
  return (
    // Each text takes its own direction: a French post reads left to right on an Arabic page.
    <p dir="auto" className={className ?? "whitespace-pre-wrap wrap-anywhere text-sm leading-relaxed"}>
      {pieces.map((piece, index) => {
        const key = `${index}:${piece.kind}`;
        switch (piece.kind) {
          case "link":
            return (
              <a
                key={key}
                href={piece.href}
                target="_blank"
                rel="noopener noreferrer"
                className="text-primary underline-offset-2 hover:underline"
              >
                {piece.text}
              </a>
            );
          case "mail":
            return (
              <a key={key} href={piece.href} className="text-primary underline-offset-2 hover:underline">
                {piece.text}
              </a>
            );
          case "tag":
            return (
              <span key={key} className="font-medium text-primary">
                {piece.text}
              </span>
            );
          default:
            return <span key={key}>{piece.text}</span>;
        }
      })}
    </p>
  );
}
