/** One key-down as the reader needs it; `time` is in milliseconds on any steady clock. */
export type WedgeKey = {
  key: string;
  time: number;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
};

/** A scanner in keyboard mode types faster than any person: keys more than this apart are typing. */
export const wedgeKeyGapMs = 45;
export const wedgeShortestText = 6;
export const wedgeLongestText = 512;

/**
 * Tells a card scanner that acts as a keyboard from a person typing. `feed` answers the card text
 * when an Enter completes a fast enough run, and null for every other key.
 */
export function createWedgeReader() {
  let buffer = "";
  let valid = true;
  let lastKeyAt = 0;

  const reset = () => {
    buffer = "";
    valid = true;
  };

  return {
    feed(input: WedgeKey): string | null {
      if (input.ctrlKey || input.metaKey || input.altKey) {
        reset();
        return null;
      }
      const gap = input.time - lastKeyAt;
      lastKeyAt = input.time;

      if (input.key === "Enter") {
        const text = buffer;
        const wasValid = valid;
        reset();
        return wasValid && text.length >= wedgeShortestText ? text : null;
      }
      if (input.key.length > 1) {
        if (input.key !== "Shift") reset();
        return null;
      }
      // The first character of a run has nothing to be judged against.
      if (buffer !== "" && gap > wedgeKeyGapMs) valid = false;
      buffer += input.key;
      if (buffer.length > wedgeLongestText) {
        buffer = "";
        valid = false;
      }
      return null;
    },
  };
}
