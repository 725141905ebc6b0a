import type { LucideIcon } from "lucide-react";
import { applicationSegments, navigationItems } from "./navigation";

export type Breadcrumb<Label extends string = string> = {
  label: Label;
  icon: LucideIcon | undefined;
  href: string;
  current: boolean;
};

/**
 * The trail of an application page. A segment that names an entry takes its label and icon,
 * any other its own text with a capital first letter; only labels that the "side-bar"
 * catalogue knows remain, so a record's page adds nothing after its list.
 */
export function buildBreadcrumbs<Label extends string>(
  pathname: string,
  locale: string,
  isLabel: (label: string) => label is Label,
): Breadcrumb<Label>[] {
  const segments = applicationSegments(pathname);
  const crumbs = segments
    .map((segment, index) => {
      const item = navigationItems.find((entry) => entry.id === segment);
      return {
        label: item?.label ?? segment.charAt(0).toUpperCase() + segment.slice(1),
        icon: item?.icon,
        href: `/${locale}/u/${segments.slice(0, index + 1).join("/")}/`,
      };
    })
    .flatMap(({ label, ...crumb }) => (isLabel(label) ? [{ ...crumb, label }] : []));
  return crumbs.map((crumb, index) => ({ ...crumb, current: index === crumbs.length - 1 }));
}
