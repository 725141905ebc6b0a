export { SearchBox, type SearchOption } from "./search-box";
export { StudentPaymentPage } from "./student-payment-page";
