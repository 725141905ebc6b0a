import type { MetadataRoute } from "next";
import { siteOrigin } from "@/lib/app-config";

export const dynamic = "force-static";

export default function sitemap(): MetadataRoute.Sitemap {
  return [{ url: `${siteOrigin}/`, lastModified: new Date(), changeFrequency: "daily", priority: 0.7 }];
}
