export { StudentPaymentPage } from "./student-payment-page";
