import type { MenuItem, MenuItemData } from "@kelto/contract";
import { and, asc, eq, inArray } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { canteenMenus, canteenUnits, classrooms, groups, schools } from "../database/schema";
import type { Locale } from "../messages";
import { schoolShapes } from "../seed/catalogue";
import type { Call, Reply, SchoolContext } from "./context";

const texts = {
  created: { en: "Menu item created.", fr: "Plat ajouté au menu.", ar: "تمت إضافة الطبق إلى القائمة." },
  saved: { en: "Menu item updated.", fr: "Plat modifié.", ar: "تم تعديل الطبق." },
  deleted: {
    en: "Menu item deleted with its coming meals.",
    fr: "Plat supprimé avec ses prochains repas.",
    ar: "تم حذف الطبق مع وجباته القادمة.",
  },
  notFound: {
    en: "This menu item no longer exists.",
    fr: "Ce plat n'existe plus.",
    ar: "هذا الطبق لم يعد موجودا.",
  },
  otherSchool: {
    en: "A menu item can only be added to your own school.",
    fr: "Un plat ne peut être ajouté qu'à votre propre école.",
    ar: "لا يمكن إضافة طبق إلا إلى مدرستك.",
  },
  unknownUnit: {
    en: "One of the chosen classes is not part of your school.",
    fr: "Une des classes choisies ne fait pas partie de votre école.",
    ar: "أحد الأقسام المختارة ليس من مدرستك.",
  },
  priceMissing: {
    en: "A paid meal needs its price.",
    fr: "Un repas payant doit avoir un prix.",
    ar: "الوجبة المدفوعة تحتاج إلى سعر.",
  },
} satisfies Record<string, Record<Locale, string>>;

function refuse(context: SchoolContext, key: keyof typeof texts) {
  return { status: "error", message: texts[key][context.locale] };
}

function isGrouped(db: Queries, schoolId: string): boolean {
  const school = db.select({ type: schools.schoolType }).from(schools).where(eq(schools.id, schoolId)).get();
  return schoolShapes[school?.type ?? "support"].structure === "grouped";
}

/** The menu items of the school in serving order, each with the classes or groups that take it. */
export function menuItemsOf(db: Queries, schoolId: string): MenuItem[] {
  const menus = db
    .select()
    .from(canteenMenus)
    .where(eq(canteenMenus.schoolId, schoolId))
    .orderBy(asc(canteenMenus.startDate), asc(canteenMenus.id))
    .all();
  const units = db
    .select({
      menuId: canteenUnits.menuId,
      classroomId: classrooms.id,
      classroomTitle: classrooms.title,
      groupId: groups.id,
      groupTitle: groups.title,
    })
    .from(canteenUnits)
    .leftJoin(classrooms, eq(classrooms.id, canteenUnits.classroomId))
    .leftJoin(groups, eq(groups.id, canteenUnits.groupId))
    .where(eq(canteenUnits.schoolId, schoolId))
    .all();
  const byMenu = new Map<string, { _id: string; title: string }[]>();
  for (const unit of units) {
    const named =
      unit.groupId !== null && unit.groupTitle !== null
        ? { _id: unit.groupId, title: unit.groupTitle }
        : unit.classroomId !== null && unit.classroomTitle !== null
          ? { _id: unit.classroomId, title: unit.classroomTitle }
          : undefined;
    if (named === undefined) continue;
    byMenu.set(unit.menuId, [...(byMenu.get(unit.menuId) ?? []), named]);
  }
  return menus.map((menu) => ({
    _id: menu.id,
    name: menu.name,
    type: menu.type,
    ingredients: menu.ingredients,
    isPaid: menu.isPaid,
    ...(menu.isPaid && menu.price !== null ? { price: menu.price } : {}),
    classrooms: byMenu.get(menu.id) ?? [],
    isPeriodic: menu.isPeriodic,
    ...(menu.isPeriodic && menu.dayOfWeek !== null ? { dayOfWeek: menu.dayOfWeek } : {}),
    startDate: menu.startDate,
    endDate: menu.endDate,
  }));
}

/**
 * The unit rows for the chosen ids: groups in a grouped school, classes in a flat one. Undefined
 * when one of them is not the school's.
 */
function unitRows(db: Queries, schoolId: string, menuId: string, ids: readonly string[]) {
  const unique = [...new Set(ids)];
  if (unique.length === 0) return [];
  const grouped = isGrouped(db, schoolId);
  const table = grouped ? groups : classrooms;
  const found = db
    .select({ id: table.id })
    .from(table)
    .where(and(eq(table.schoolId, schoolId), inArray(table.id, unique)))
    .all();
  if (found.length !== unique.length) return undefined;
  return unique.map((id) => ({
    id: newId(),
    schoolId,
    menuId,
    classroomId: grouped ? null : id,
    groupId: grouped ? id : null,
  }));
}

/** The columns of a menu item as the interface sent it; price and weekday only where they apply. */
function menuColumns(item: MenuItemData) {
  return {
    name: item.name,
    type: item.type,
    ingredients: item.ingredients,
    isPaid: item.isPaid,
    price: item.isPaid ? (item.price ?? null) : null,
    isPeriodic: item.isPeriodic,
    dayOfWeek: item.isPeriodic ? (item.dayOfWeek ?? null) : null,
    startDate: item.startDate,
    endDate: item.endDate,
  };
}

export function getCanteen({ context }: Call<"/cantine/get-canteen">): Reply<"/cantine/get-canteen"> {
  return { status: "success", payload: { cantines: menuItemsOf(context.db, context.schoolId) } };
}

export function createCanteen({
  body,
  context,
}: Call<"/cantine/create-canteen">): Reply<"/cantine/create-canteen"> {
  if (body.school !== context.account.id && body.school !== context.schoolId) {
    return refuse(context, "otherSchool");
  }
  if (body.isPaid && body.price === undefined) return refuse(context, "priceMissing");
  const id = newId();
  const units = unitRows(context.db, context.schoolId, id, body.classrooms);
  if (units === undefined) return refuse(context, "unknownUnit");
  context.db.transaction((db) => {
    db.insert(canteenMenus)
      .values({ id, schoolId: context.schoolId, ...menuColumns(body), createdAt: context.now() })
      .run();
    if (units.length > 0) db.insert(canteenUnits).values(units).run();
  });
  return { status: "success", message: texts.created[context.locale] };
}

function ownMenu(context: SchoolContext, id: string) {
  return context.db
    .select({ id: canteenMenus.id })
    .from(canteenMenus)
    .where(and(eq(canteenMenus.id, id), eq(canteenMenus.schoolId, context.schoolId)))
    .get();
}

export function editCanteen({
  body,
  context,
}: Call<"/cantine/edit-canteen">): Reply<"/cantine/edit-canteen"> {
  if (ownMenu(context, body.cantineId) === undefined) return refuse(context, "notFound");
  const item = body.cantineData;
  if (item.isPaid && item.price === undefined) return refuse(context, "priceMissing");
  const units = unitRows(context.db, context.schoolId, body.cantineId, item.classrooms);
  if (units === undefined) return refuse(context, "unknownUnit");
  context.db.transaction((db) => {
    db.update(canteenMenus).set(menuColumns(item)).where(eq(canteenMenus.id, body.cantineId)).run();
    db.delete(canteenUnits).where(eq(canteenUnits.menuId, body.cantineId)).run();
    if (units.length > 0) db.insert(canteenUnits).values(units).run();
  });
  return { status: "success", message: texts.saved[context.locale] };
}

export function deleteCanteen({
  body,
  context,
}: Call<"/cantine/delete-canteen">): Reply<"/cantine/delete-canteen"> {
  if (ownMenu(context, body.cantineId) === undefined) return refuse(context, "notFound");
  // Its units go with it; the calendar draws meals from the menu, so no event outlives it.
  context.db.delete(canteenMenus).where(eq(canteenMenus.id, body.cantineId)).run();
  return { status: "success", message: texts.deleted[context.locale] };
}
