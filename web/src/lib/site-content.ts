import type { AppLocale } from "./app-config";
import { isRecord } from "./records";

/** A text of the site's content in each language. */
export type LocalText = Partial<Record<AppLocale, string>>;

export type SiteLinks = {
  developers?: string;
  community?: string;
  terms?: string;
  demoVideo?: string;
  appStore?: string;
  playStore?: string;
  facebook?: string;
  instagram?: string;
  linkedin?: string;
  joinTeam?: string;
};

export type Partner = { name: string; logo?: string };
export type Founder = { name: string; role: LocalText; quote: LocalText; picture?: string };
export type Figure = { value: string; label: LocalText };
export type TeamMember = {
  name: string;
  role: LocalText;
  since?: string;
  quote?: LocalText;
  picture?: string;
  profileUrl?: string;
};

/**
 * What the public site shows of a deployment: its links, and the partners, founders, figures and
 * team it names. A section without entries is left out. `sample` marks the test deployment's
 * made-up entries, which the pages label as such.
 */
export type SiteContent = {
  sample: boolean;
  links: SiteLinks;
  partners: Partner[];
  founders: Founder[];
  figures: Figure[];
  team: TeamMember[];
};

const empty: SiteContent = { sample: false, links: {}, partners: [], founders: [], figures: [], team: [] };

const text = (value: unknown): string | undefined =>
  typeof value === "string" && value.trim() !== "" ? value : undefined;

function localText(value: unknown): LocalText {
  if (!isRecord(value)) return {};
  const result: LocalText = {};
  for (const locale of ["en", "fr", "ar"] as const) {
    const entry = text(value[locale]);
    if (entry !== undefined) result[locale] = entry;
  }
  return result;
}

/** Only web addresses and mail links are followed; anything else is dropped. */
function address(value: unknown): string | undefined {
  const candidate = text(value);
  return candidate !== undefined && /^(https?:\/\/|mailto:)/i.test(candidate) ? candidate : undefined;
}

function list<T>(value: unknown, read: (entry: Record<string, unknown>) => T | undefined): T[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry) => {
    const read_ = isRecord(entry) ? read(entry) : undefined;
    return read_ === undefined ? [] : [read_];
  });
}

function withOptional<T extends object>(base: T, extra: Record<string, string | LocalText | undefined>): T {
  const result: Record<string, unknown> = { ...(base as Record<string, unknown>) };
  for (const [key, value] of Object.entries(extra)) if (value !== undefined) result[key] = value;
  return result as T;
}

/** Reads the content the build was given; damaged entries are skipped, never shown half. */
export function readSiteContent(raw: string | undefined): SiteContent {
  let parsed: unknown;
  try {
    parsed = raw === undefined || raw === "" ? undefined : JSON.parse(raw);
  } catch {
    return empty;
  }
  if (!isRecord(parsed)) return empty;
  const links: SiteLinks = {};
  if (isRecord(parsed.links)) {
    for (const [key, value] of Object.entries(parsed.links)) {
      const link = address(value);
      if (link !== undefined) links[key as keyof SiteLinks] = link;
    }
  }
  return {
    sample: parsed.sample === true,
    links,
    partners: list(parsed.partners, (entry) => {
      const name = text(entry.name);
      return name === undefined ? undefined : withOptional<Partner>({ name }, { logo: address(entry.logo) });
    }),
    founders: list(parsed.founders, (entry) => {
      const name = text(entry.name);
      const quote = localText(entry.quote);
      if (name === undefined || Object.keys(quote).length === 0) return undefined;
      return withOptional<Founder>(
        { name, role: localText(entry.role), quote },
        { picture: address(entry.picture) },
      );
    }),
    figures: list(parsed.figures, (entry) => {
      const value = text(entry.value);
      return value === undefined ? undefined : { value, label: localText(entry.label) };
    }),
    team: list(parsed.team, (entry) => {
      const name = text(entry.name);
      if (name === undefined) return undefined;
      const quote = localText(entry.quote);
      return withOptional<TeamMember>(
        { name, role: localText(entry.role) },
        {
          since: text(entry.since),
          quote: Object.keys(quote).length === 0 ? undefined : quote,
          picture: address(entry.picture),
          profileUrl: address(entry.profileUrl),
        },
      );
    }),
  };
}

/** The text in `locale`, else English, else empty. */
export function inLocale(value: LocalText, locale: AppLocale): string {
  return value[locale] ?? value.en ?? "";
}

export const siteContent = readSiteContent(process.env.NEXT_PUBLIC_KELTO_SITE);
