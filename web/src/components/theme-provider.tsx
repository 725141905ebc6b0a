"use client";

import { ThemeProvider as ThemesProvider } from "next-themes";
import type { ReactNode } from "react";

/** Light or dark as a class on the root element; light until the user chooses, "system" allowed. */
export function ThemeProvider({ children }: { children: ReactNode }) {
  return (
    <ThemesProvider attribute="class" defaultTheme="light" enableSystem disableTransitionOnChange>
      {children}
    </ThemesProvider>
  );
}
