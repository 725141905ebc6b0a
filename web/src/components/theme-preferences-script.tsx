import type { ColourName } from "./theme-preferences";
import { colourVariables, themeFonts, themePreferencesKey, themeRadii } from "./theme-preferences";

const colourTables = Object.fromEntries(
  (
    [
      "sky",
      "blue",
      "purple",
      "green",
      "orange",
      "red",
      "pink",
      "teal",
      "yellow",
    ] as const satisfies ColourName[]
  ).map((colour) => [colour, colourVariables(colour)]),
);

// Runs in the head before the first paint, so a stored colour, radius or font never flashes the
// defaults. It is plain text, the same in every page, and the asset packer hashes it for the
// window's content policy. The default colour ("kelto") needs nothing: the style sheet has it.
const script = `(function(){try{var key=${JSON.stringify(themePreferencesKey)};var text=null;try{text=localStorage.getItem(key)}catch(e){}if(text===null){var prefix=key+"=";var parts=document.cookie.split("; ");for(var i=0;i<parts.length;i++){if(parts[i].indexOf(prefix)===0){text=decodeURIComponent(parts[i].slice(prefix.length));break}}}if(!text)return;var stored=JSON.parse(text);if(!stored||typeof stored!=="object")return;var colours=${JSON.stringify(colourTables)};var radii=${JSON.stringify(themeRadii)};var fonts=${JSON.stringify(themeFonts)};var own=Object.prototype.hasOwnProperty;var style=document.documentElement.style;if(typeof stored.color==="string"&&own.call(colours,stored.color)){var shades=colours[stored.color];for(var name in shades)style.setProperty(name,shades[name])}if(typeof stored.radius==="string"&&own.call(radii,stored.radius))style.setProperty("--radius",radii[stored.radius]);if(typeof stored.font==="string"&&own.call(fonts,stored.font))style.setProperty("--app-font-family",fonts[stored.font])}catch(e){}})();`;

/** The head script that applies the stored theme preferences before the page renders. */
export function ThemePreferencesScript() {
  // biome-ignore lint/security/noDangerouslySetInnerHtml: a constant of this file, no outside text
  return <script id="theme-preferences-script" dangerouslySetInnerHTML={{ __html: script }} />;
}

export const themePreferencesScriptText = script;
