"use client";

import { useTranslations } from "next-intl";
import { type ReactNode, useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { getDesktopBridge } from "@/lib/desktop/bridge";
import { formatVersion } from "@/lib/format";
import { isDesktop } from "@/lib/request";
import { type AppUpdate, AppUpdateContext } from "./update-context";
import { UpdateScreen } from "./update-screen";
import { UpdateSession } from "./update-session";

/**
 * Holds the platform's version check for the signed-in pages, offers the update and, when the
 * platform requires it, covers everything until it is installed.
 */
export function AppUpdateGate({ children }: { children: ReactNode }) {
  const t = useTranslations("appUpdate");
  const texts = useRef(t);
  texts.current = t;
  const [session] = useState(
    () =>
      new UpdateSession({
        desktop: isDesktop(),
        updater: {
          downloadUpdate: (url) => getDesktopBridge().downloadUpdate(url),
          installUpdate: (path) => getDesktopBridge().installUpdate(path),
        },
        reload: () => window.location.reload(),
        noDownloadText: () => texts.current("noDownloadUrl"),
      }),
  );
  const state = useSyncExternalStore(session.subscribe, session.getSnapshot, session.getSnapshot);

  useEffect(() => {
    if (!isDesktop()) return;
    let ended = false;
    let stop: (() => void) | undefined;
    getDesktopBridge()
      .onUpdateProgress(session.receiveProgress)
      .then(
        (unsubscribe) => {
          if (ended) unsubscribe();
          else stop = unsubscribe;
        },
        () => undefined,
      );
    return () => {
      ended = true;
      stop?.();
    };
  }, [session]);

  const value = useMemo<AppUpdate>(() => {
    const latest = state.check?.latestVersion;
    return {
      report: session.report,
      check: state.check,
      available: state.check !== null,
      required: state.check?.updateRequired === true,
      latestLabel: latest ? formatVersion(latest) : null,
      phase: state.phase,
      progress: state.progress,
      error: state.error,
      startUpdate: () => void session.startUpdate(),
    };
  }, [session, state]);

  return (
    <AppUpdateContext.Provider value={value}>
      {/* Under a required update the pages cannot be reached, by pointer or by keyboard. */}
      <div className="contents" inert={value.required}>
        {children}
      </div>
      {value.required ? (
        <UpdateScreen state={state} desktop={isDesktop()} onStart={value.startUpdate} />
      ) : null}
    </AppUpdateContext.Provider>
  );
}
