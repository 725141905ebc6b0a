/** The client's own texts, shown when a reply brings none. */
export const defaultErrorText = "An error occurred while processing your request. Please try again later.";
export const transportErrorText = "Network or authentication error";
export const businessErrorText = "Business logic error";
