export { PaymentOutPage } from "./payment-out-page";
