import { type ComponentProps, useId } from "react";
import styles from "./dashboard.module.css";

/** A titled card of the dashboard; the heading names the section for assistive technology. */
export function Panel({ heading, children, ...section }: ComponentProps<"section"> & { heading: string }) {
  const headingId = useId();
  return (
    <section {...section} className={styles.panel} aria-labelledby={headingId}>
      <h2 id={headingId} className={styles.panelHeading}>
        {heading}
      </h2>
      {children}
    </section>
  );
}
