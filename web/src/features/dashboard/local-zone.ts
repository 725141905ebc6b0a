/**
 * The machine's own time zone. The schedule counts its days in local time, so its dates and hours
 * are written in the same zone rather than the catalogue's.
 */
export const localZone = Intl.DateTimeFormat().resolvedOptions().timeZone;
