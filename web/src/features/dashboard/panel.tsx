import { type ComponentProps, useId } from "react";
import { Card, CardContent, CardHeader, CardTitle } from "@/components/ui/card";

/** A titled card of the dashboard; the heading names the section for assistive technology. */
export function Panel({ heading, children, ...section }: ComponentProps<"section"> & { heading: string }) {
  const headingId = useId();
  return (
    <Card asChild>
      <section {...section} aria-labelledby={headingId}>
        <CardHeader>
          <CardTitle id={headingId}>{heading}</CardTitle>
        </CardHeader>
        <CardContent>{children}</CardContent>
      </section>
    </Card>
  );
}
