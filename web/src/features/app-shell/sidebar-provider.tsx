"use client";

import {
  type CSSProperties,
  createContext,
  type ReactNode,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useState,
} from "react";
import { appStorage } from "@/lib/storage";
import {
  isToggleShortcut,
  mobileQuery,
  readStoredOpen,
  sidebarCookieMaxAge,
  sidebarStorageKey,
} from "./sidebar-state";

export type SidebarState = {
  state: "expanded" | "collapsed";
  open: boolean;
  setOpen(open: boolean): void;
  isMobile: boolean;
  openMobile: boolean;
  setOpenMobile(open: boolean): void;
  toggleSidebar(): void;
};

const SidebarContext = createContext<SidebarState | null>(null);

export function useSidebar(): SidebarState {
  const sidebar = useContext(SidebarContext);
  if (!sidebar) throw new Error("useSidebar must be used within a SidebarProvider.");
  return sidebar;
}

function useIsMobile(): boolean {
  const [isMobile, setIsMobile] = useState(false);
  useEffect(() => {
    const query = window.matchMedia(mobileQuery);
    const follow = () => setIsMobile(query.matches);
    follow();
    query.addEventListener("change", follow);
    return () => query.removeEventListener("change", follow);
  }, []);
  return isMobile;
}

const widths = {
  "--sidebar-width": "16rem",
  "--sidebar-width-icon": "4rem",
  "--sidebar-width-mobile": "18rem",
} as CSSProperties;

/** The sidebar's open state for the application pages, kept across loads. */
export function SidebarProvider({ children }: { children: ReactNode }) {
  const isMobile = useIsMobile();
  const [open, setOpenState] = useState(true);
  const [openMobile, setOpenMobile] = useState(false);

  // Restored after mount in both builds: the web site is static files too, so no server reads its cookie.
  useEffect(() => {
    const stored = readStoredOpen(appStorage.get(sidebarStorageKey));
    if (stored !== undefined) setOpenState(stored);
  }, []);

  const setOpen = useCallback((next: boolean) => {
    setOpenState(next);
    appStorage.set(sidebarStorageKey, String(next), { maxAgeSeconds: sidebarCookieMaxAge });
  }, []);

  const toggleSidebar = useCallback(() => {
    if (isMobile) setOpenMobile((shown) => !shown);
    else setOpen(!open);
  }, [isMobile, open, setOpen]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!isToggleShortcut(event)) return;
      event.preventDefault();
      toggleSidebar();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [toggleSidebar]);

  const value = useMemo<SidebarState>(
    () => ({
      state: open ? "expanded" : "collapsed",
      open,
      setOpen,
      isMobile,
      openMobile,
      setOpenMobile,
      toggleSidebar,
    }),
    [open, setOpen, isMobile, openMobile, toggleSidebar],
  );

  return (
    <SidebarContext.Provider value={value}>
      <div
        data-sidebar-state={value.state}
        style={widths}
        className="group/sidebar flex min-h-svh w-full bg-background"
      >
        {children}
      </div>
    </SidebarContext.Provider>
  );
}
