/** Names a browser gives files, without path separators or control characters. */
export function isStorableName(name: string): boolean {
  // biome-ignore lint/suspicious/noControlCharactersInRegex: control characters are what it refuses
  return name.length <= 512 && name !== "." && name !== ".." && !/[/\\\u0000-\u001f\u007f]/.test(name);
}

export function publicUrl(storageOrigin: string, name: string): string {
  return `${storageOrigin}/public/${encodeURIComponent(name)}`;
}

/** The object a public URL of this storage names, or nothing for any other address. */
export function objectNameOf(storageOrigin: string, url: string): string | undefined {
  const prefix = `${storageOrigin}/public/`;
  if (!url.startsWith(prefix)) return undefined;
  try {
    const name = decodeURIComponent(url.slice(prefix.length));
    return isStorableName(name) && name !== "" ? name : undefined;
  } catch {
    return undefined;
  }
}
