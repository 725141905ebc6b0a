"use client";

import {
  createContext,
  type ReactNode,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
} from "react";
import {
  applyThemePreferences,
  defaultThemePreferences,
  parseThemePreferences,
  readStoredThemePreferences,
  storeThemePreferences,
  type ThemePreferences,
} from "./theme-preferences";

export type ThemePreferencesContextValue = {
  preferences: ThemePreferences;
  /** Applies and stores a whole record. */
  setPreferences: (preferences: ThemePreferences) => void;
  /** Changes one field, then applies and stores the record. */
  updatePreference: <Key extends keyof ThemePreferences>(key: Key, value: ThemePreferences[Key]) => void;
  /** Back to the default record, applied and stored. */
  resetPreferences: () => void;
};

const ThemePreferencesContext = createContext<ThemePreferencesContextValue | null>(null);

export function ThemePreferencesProvider({ children }: { children: ReactNode }) {
  const [preferences, setState] = useState<ThemePreferences>(defaultThemePreferences);
  // Two updates in one event each build on the one before, not on the last render.
  const latest = useRef(preferences);

  useEffect(() => {
    const stored = parseThemePreferences(readStoredThemePreferences());
    latest.current = stored;
    setState(stored);
    applyThemePreferences(stored, document);
  }, []);

  const setPreferences = useCallback((next: ThemePreferences) => {
    latest.current = next;
    setState(next);
    applyThemePreferences(next, document);
    storeThemePreferences(next);
  }, []);

  const updatePreference = useCallback<ThemePreferencesContextValue["updatePreference"]>(
    (key, value) => setPreferences({ ...latest.current, [key]: value }),
    [setPreferences],
  );

  const resetPreferences = useCallback(() => setPreferences(defaultThemePreferences), [setPreferences]);

  const value = useMemo(
    () => ({ preferences, setPreferences, updatePreference, resetPreferences }),
    [preferences, setPreferences, updatePreference, resetPreferences],
  );
  return <ThemePreferencesContext.Provider value={value}>{children}</ThemePreferencesContext.Provider>;
}

export function useThemePreferences(): ThemePreferencesContextValue {
  const context = useContext(ThemePreferencesContext);
  if (!context) throw new Error("useThemePreferences must be used within ThemePreferencesProvider");
  return context;
}
