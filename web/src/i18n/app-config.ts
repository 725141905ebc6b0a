import type { Catalogue } from "./catalogue";
import type { Locale } from "./routing";

// Types every translator and locale of next-intl, so a wrong key fails the type check.
declare module "next-intl" {
  interface AppConfig {
    Locale: Locale;
    Messages: Catalogue;
  }
}
