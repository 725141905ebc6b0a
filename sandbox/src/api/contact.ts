import { newId } from "../accounts/secret";
import { contactRequests } from "../database/schema";
import { type Call, type Reply, said } from "./context";

/** Keeps a visitor's request and prints it, as the platform would pass it to its sales team. */
export function createContactRequest({
  body,
  context,
}: Call<"/common/create-contact-request">): Reply<"/common/create-contact-request"> {
  const { contactData } = body;
  context.db
    .insert(contactRequests)
    .values({ id: newId(), data: contactData, createdAt: context.now() })
    .run();
  context.announce(`Contact request from ${contactData.representativeName} (${contactData.schoolName})`);
  return { status: "success", message: said(context, "contactReceived") };
}
