"use client";

import { UserPlus } from "lucide-react";
import { Button } from "@/components/ui/button";
import {
  Dialog,
  DialogClose,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/components/ui/dialog";

export interface AddOrCreateDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: string;
  description: string;
  addLabel: string;
  createLabel: string;
  onAdd: () => void;
  onCreate: () => void;
}

/** Asks whether to add a person who already has an account or to create a new one. */
export function AddOrCreateDialog({
  open,
  onOpenChange,
  title,
  description,
  addLabel,
  createLabel,
  onAdd,
  onCreate,
}: AddOrCreateDialogProps) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-md">
        <DialogHeader>
          <span className="mb-1 flex size-11 items-center justify-center rounded-lg bg-primary-soft text-primary">
            <UserPlus className="size-5" aria-hidden />
          </span>
          <DialogTitle>{title}</DialogTitle>
          <DialogDescription>{description}</DialogDescription>
        </DialogHeader>
        <DialogFooter>
          <DialogClose asChild>
            <Button variant="outline" onClick={onAdd}>
              {addLabel}
            </Button>
          </DialogClose>
          <Button onClick={onCreate}>{createLabel}</Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
