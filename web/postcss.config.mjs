// Tailwind runs as a PostCSS plugin inside the Next build; the export ships one utility style sheet.
export default {
  plugins: { "@tailwindcss/postcss": {} },
};
