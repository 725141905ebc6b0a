import type { MetadataRoute } from "next";
import { siteOrigin } from "@/lib/app-config";

export const dynamic = "force-static";

export default function robots(): MetadataRoute.Robots {
  return {
    rules: { userAgent: "*", allow: "/", disallow: "/dashboard" },
    sitemap: `${siteOrigin}/sitemap.xml`,
  };
}
