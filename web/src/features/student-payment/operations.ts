import { createPayment, getPacks, searchClassrooms, searchStudentPayment } from "@kelto/contract";
import { operationHook } from "@/lib/request";

export const useSearchStudentPayment = operationHook(searchStudentPayment);
export const useSearchClassrooms = operationHook(searchClassrooms);
export const useGetPacks = operationHook(getPacks);
export const useCreatePayment = operationHook(createPayment);
