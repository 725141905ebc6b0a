export { type Choice, ChoiceList, type ChoiceListTexts, matchingChoices } from "./choice-list";
export { EntryList, Labelled, SelectField } from "./form-fields";
export { newSession, type SessionDraft } from "./session-draft";
export { SessionList, type SessionListTexts } from "./session-list";
export { isSubjectField, type SubjectField, subjectFields } from "./subject-fields";
