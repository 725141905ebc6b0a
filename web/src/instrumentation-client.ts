// Runs in the window before the framework starts the page. The opening page's first reads go out
// from here, while the page's scripts are still being run, so that their replies have come by the
// time the signed-in shell is drawn. A visitor without a token sends nothing.
import { dashboardReads } from "@/features/dashboard/first-reads";
import { type PageReads, readPageAhead } from "@/lib/request/page-reads";

const pageReads: PageReads = { "/u/dashboard/": dashboardReads };

readPageAhead(window.location.pathname, pageReads);
